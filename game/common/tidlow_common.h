#pragma once
// The product's helpers used by every activity: one class of static operations, no state.
#include <string>

namespace Top::Common {

class TidlowCommon {
public:
    TidlowCommon() = delete;

    // Stored values (tidlow_common_prefs.cpp). Int and text writes are saved at once, so a
    // value survives the process ending right after the call.
    static void SetPrefsInt(const std::string& key, int value);
    static int GetPrefsInt(const std::string& key, int def);
    static void SetPrefsString(const std::string& key, const std::string& value);
    static std::string GetPrefsString(const std::string& key);
    static bool PrefsStringHasKey(const std::string& key);
    // Not saved here: the engine's next flush persists the deletion.
    static void PrefsDelete(const std::string& key);
};

}  // namespace Top::Common
