/*
 * Creates the bridge object on demand and hands out its two sides, the INativeMessageBridge calls
 * and the NativeEvent source. Both getters run Init while _nativeEvent is empty, and Init picks
 * the component by platform; Install fills the same two fields with the caller's objects instead.
 * Init and Install each see to it that the reset of the ad identifiers is registered.
 */
#include "services/native/native_manager.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/systems.h"
#include "engine/storage/settings.h"
#include "services/native/android_manager.h"
#include "services/native/dummy_native_manager.h"

namespace Morvo::Module::Native {

namespace {
void InstallReset() {
    // Init and Install both come here and may run more than once; the flag keeps the reset
    // registered once per process.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The identifiers belong to one run of the game; tests start without them.
    engine::Systems::AddReset("Morvo.NativeManager", [] {
        NativeManager::APP_ID.clear();
        NativeManager::BANNER_ID.clear();
        NativeManager::INTERSTITIAL_ID.clear();
        NativeManager::REWARD_ID.clear();
    });
}
}  // namespace

INativeMessageBridge* NativeManager::NativeBridge() {
    // _nativeEvent stands for both fields, so Install needs a non-null events: with an empty one
    // the next call here runs Init and replaces the installed bridge.
    if (!_nativeEvent) Init();
    return _nativeBridge;
}

Native::NativeEvent* NativeManager::NativeEvent() {
    if (!_nativeEvent) Init();
    return _nativeEvent.get();
}

void NativeManager::Init() {
    InstallReset();
    auto* go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    if (engine::Application::platform == engine::RuntimePlatform::Android) {
        auto* android = go->AddComponent<AndroidManager>();
        _nativeBridge = android;
        _nativeEvent = engine::Ref<Native::NativeEvent>(android);
    } else {
        auto* dummy = go->AddComponent<DummyNativeManager>();
        _nativeBridge = dummy;
        _nativeEvent = engine::Ref<Native::NativeEvent>(dummy);
    }
}

void NativeManager::Install(INativeMessageBridge* bridge, Native::NativeEvent* events) {
    InstallReset();
    _nativeBridge = bridge;
    _nativeEvent = engine::Ref<Native::NativeEvent>(events);
}

void NativeManager::SetAdUnitsFromSettings() {
    APP_ID = engine::Settings::GetString("ads.app_id");
    BANNER_ID = engine::Settings::GetString("ads.banner_unit_id");
    INTERSTITIAL_ID = engine::Settings::GetString("ads.interstitial_unit_id");
    REWARD_ID = engine::Settings::GetString("ads.rewarded_unit_id");
}

}  // namespace Morvo::Module::Native
