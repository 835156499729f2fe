/*
 * Stores small settings in the engine's PlayerPrefs: the setters save right after writing, and the
 * getters return a default if the key is absent.
 */
#include "engine/storage/player_prefs.h"
#include "game/common/tidlow_common.h"

namespace Top::Common {

using engine::PlayerPrefs;

void TidlowCommon::SetPrefsInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

int TidlowCommon::GetPrefsInt(const std::string& key, int def) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, def) : def;
}

void TidlowCommon::SetPrefsString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

// A missing key and a stored empty string look the same here; PrefsStringHasKey tells them apart.
std::string TidlowCommon::GetPrefsString(const std::string& key) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, "") : std::string();
}

bool TidlowCommon::PrefsStringHasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }

void TidlowCommon::PrefsDelete(const std::string& key) { PlayerPrefs::DeleteKey(key); }

}  // namespace Top::Common
