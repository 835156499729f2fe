#pragma once
// Application settings: a JSON file with command-line overrides. It gives what the game leaves
// to the installation: server endpoints, connectivity probe addresses, ad unit ids, the
// debug-build flag and the language. Nothing secret belongs in the file shipped with the game.
//
// Keys are dotted paths into the file ("server.dev_endpoint"). Keys read by the engine:
//   debug_build (bool)        -> Application::isDebugBuild
//   language (text)           -> Application::systemLanguage when it names a language
//   paths.persistent_data, paths.streaming_assets (text, optional) -> the Application folders
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    // File read by Load() without an argument (set before loading; app default is
    // contentPath + "/settings.json").
    static inline std::string defaultPath;

    // Replaces the settings with the file's. A missing or malformed file logs an error, keeps
    // the settings empty and returns false.
    static bool Load(const std::string& path = "");
    // "key=value": the value is read as JSON when it parses (numbers, true/false, arrays),
    // else taken as text. False (and a logged error) for a malformed override.
    static bool Override(const std::string& assignment);
    static void Set(const std::string& key, const nlohmann::json& value);

    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool GetBool(const std::string& key, bool def = false);
    static int GetInt(const std::string& key, int def = 0);
    static double GetDouble(const std::string& key, double def = 0);
    static std::vector<std::string> GetStringList(const std::string& key);
    static const nlohmann::json& Tree();

    // Copies the engine's keys (above) into Application.
    static void ApplyToApplication();

    // Load (file or default) + overrides + ApplyToApplication, for the executable's start-up.
    // False when the file cannot be read, an override is malformed or names a key the file
    // does not have (each logged).
    static bool Configure(const std::string& file, const std::vector<std::string>& overrides);

    static void Reset();
    static void Install();
};

}  // namespace engine
