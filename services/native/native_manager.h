#pragma once
// Where the game finds the bridge to the native part. The bridge's object is made on first use,
// named "AndroidManager" (the native part addresses its answers by that name) and kept to the
// end of the process. On Android it is AndroidManager; elsewhere the placeholder.
#include <string>

#include "engine/core/object.h"
#include "services/native/native_event.h"
#include "services/native/native_message_bridge.h"

namespace Morvo::Module::Native {

class NativeManager {
public:
    static inline std::string APP_ID;
    static inline std::string BANNER_ID;
    static inline std::string INTERSTITIAL_ID;
    static inline std::string REWARD_ID;
    static constexpr const char* kObjectName = "AndroidManager";

    static INativeMessageBridge* NativeBridge();
    static Native::NativeEvent* NativeEvent();
    static void Init();
    // Puts a bridge of the caller's in place of the made one (tests script the native part
    // with it); the bridge's object should be kept across scene loads like the made one.
    static void Install(INativeMessageBridge* bridge, Native::NativeEvent* events);

    // The production identifiers from the settings ("ads.app_id", "ads.banner_unit_id",
    // "ads.interstitial_unit_id", "ads.rewarded_unit_id"); empty where a setting is missing.
    static void SetAdUnitsFromSettings();

private:
    static inline INativeMessageBridge* _nativeBridge = nullptr;
    static inline engine::Ref<Native::NativeEvent> _nativeEvent;
};

}  // namespace Morvo::Module::Native
