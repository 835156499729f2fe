#pragma once
// Stored preferences: int, float and text values by key.
//
// Values live in memory. Save (and the engine's flush at application pause and quit) writes
// the changes to a SQLite database in the persistent-data folder in one transaction, so an
// abrupt end leaves the last saved state whole.
//
// A store that is busy or locked by another process is retried ("storage.busy_wait_ms" per
// attempt, "storage.busy_attempts" attempts) and then reported as unavailable: that run plays
// on defaults and saves nothing over it. A read-only store is read and not written. Only a
// store that fails its integrity check is moved aside (".corrupt-<ms>", only the newest such
// copy is kept), with a logged error, and play goes on with empty values.
//
// Changing the data folder with unsaved changes first saves them to the old store; when that
// fails the switch waits (with a logged error) until a Save succeeds.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last save. False (and a logged error) when the write failed;
    // the changes then stay pending for the next save.
    static bool Save();

    // The database file for the current persistent-data folder.
    static std::string DatabasePath();
    // Whether there are changes that no save has written yet.
    static bool HasUnsavedChanges();

    // Hooks the flush into pause and quit, and the reset into the engine's reset.
    static void Install();
    // Forgets the in-memory values without saving and closes the database; the next access
    // reads the database again (as a new process would).
    static void Reset();
};

}  // namespace engine
