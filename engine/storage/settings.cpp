/*
 * Keeps one JSON tree of settings in memory and answers typed lookups by dotted key. Load swaps in
 * a file's tree, Override and Set edit it in place, and the getters go through Lookup, falling
 * back to the caller's default when the key is absent or holds another type. Configure is the
 * start-up path: it loads, checks the overrides, applies them and copies the engine's own keys
 * into Application. Later edits reach Application only when ApplyToApplication runs again. The
 * tree has no lock, and pointers or references into it do not outlast its replacement.
 */
#include "engine/storage/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"

namespace engine {
namespace {

nlohmann::json& Root() {
    static nlohmann::json root = nlohmann::json::object();
    return root;
}

// Splits at every dot and keeps empty parts: "a.b" gives "a" and "b", "a..b" gives "a", "" and
// "b", and an empty key gives one empty part. The result is therefore never empty, which Set
// relies on when it takes the last part.
std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : key) {
        if (c == '.') {
            parts.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    parts.push_back(cur);
    return parts;
}

// Descends one object level per key part and returns a pointer into the live tree, or null as soon
// as a part is missing or its parent is not an object. Array elements cannot be reached by index.
const nlohmann::json* Lookup(const std::string& key) {
    const nlohmann::json* node = &Root();
    for (auto& part : SplitKey(key)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

}  // namespace

bool Settings::Load(const std::string& path) {
    // Cleared before the file is opened, so each failure below leaves empty settings and not those
    // of an earlier load.
    Root() = nlohmann::json::object();
    const std::string file = path.empty() ? defaultPath : path;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Settings: cannot open " + file);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The flags turn parse exceptions off, so bad input comes back as a discarded value, and let
    // the file contain comments.
    auto tree = nlohmann::json::parse(ss.str(), nullptr, false, true);
    if (tree.is_discarded() || !tree.is_object()) {
        Debug::LogError("Settings: " + file + " is not a JSON object; using no settings");
        return false;
    }
    Root() = std::move(tree);
    return true;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) {
    nlohmann::json* node = &Root();
    auto parts = SplitKey(key);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        auto& next = (*node)[parts[i]];
        // A missing or non-object value on the way is replaced by an object: setting "a.b" while
        // "a" is 5 discards the 5.
        if (!next.is_object()) next = nlohmann::json::object();
        node = &next;
    }
    (*node)[parts.back()] = value;
}

bool Settings::Override(const std::string& assignment) {
    auto eq = assignment.find('=');
    std::string key = eq == std::string::npos ? "" : assignment.substr(0, eq);
    // Without '=' the key is empty too, so this check also protects the substr(eq + 1) below.
    // Empty key parts are refused because they would create members with empty names.
    bool badKey = key.empty() || key.front() == '.' || key.back() == '.' || key.find("..") != std::string::npos;
    if (badKey) {
        Debug::LogError("Settings: malformed override '" + assignment + "' (expected key=value)");
        return false;
    }
    std::string text = assignment.substr(eq + 1);
    auto value = nlohmann::json::parse(text, nullptr, false);
    // "n=8" stores a number and "n=abc" the text "abc". Only the first '=' separates, so "n=a=b"
    // stores "a=b", and "n=" stores an empty text.
    if (value.is_discarded()) value = text;
    Set(key, value);
    return true;
}

bool Settings::Has(const std::string& key) { return Lookup(key) != nullptr; }

std::string Settings::GetString(const std::string& key, const std::string& def) {
    auto* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

bool Settings::GetBool(const std::string& key, bool def) {
    auto* v = Lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

int Settings::GetInt(const std::string& key, int def) {
    auto* v = Lookup(key);
    // A number written with a fraction, even 3.0, is not an integer here and gives the default;
    // GetDouble accepts both kinds.
    return v && v->is_number_integer() ? v->get<int>() : def;
}

double Settings::GetDouble(const std::string& key, double def) {
    auto* v = Lookup(key);
    return v && v->is_number() ? v->get<double>() : def;
}

std::vector<std::string> Settings::GetStringList(const std::string& key) {
    std::vector<std::string> out;
    auto* v = Lookup(key);
    if (v && v->is_array())
        for (auto& e : *v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

const nlohmann::json& Settings::Tree() { return Root(); }

// Only keys that are present with the right type are copied; for the others Application keeps what
// it had.
void Settings::ApplyToApplication() {
    if (auto* v = Lookup("debug_build"); v && v->is_boolean()) Application::isDebugBuild = v->get<bool>();
    std::string lang = GetString("language");
    if (!lang.empty()) {
        SystemLanguage l;
        if (ParseSystemLanguage(lang, l))
            Application::systemLanguage = l;
        else
            Debug::LogWarning("Settings: unknown language '" + lang + "'; keeping the device language");
    }
    if (auto p = GetString("paths.persistent_data"); !p.empty()) Application::persistentDataPath = p;
    if (auto p = GetString("paths.streaming_assets"); !p.empty()) Application::streamingAssetsPath = p;
}

bool Settings::Configure(const std::string& file, const std::vector<std::string>& overrides) {
    bool ok = Load(file);
    // An override may only change a key the file has: a misspelt key would otherwise be
    // accepted and silently ignored by everything that reads the settings.
    const nlohmann::json known = Root();
    for (auto& o : overrides) {
        auto eq = o.find('=');
        if (ok && eq != std::string::npos && eq > 0) {
            const std::string key = o.substr(0, eq);
            // The walk follows Lookup's rules but over the copy taken before the overrides, so
            // "a={"x":1}" does not make "a.x" a known key.
            const nlohmann::json* node = &known;
            for (auto& part : SplitKey(key)) {
                if (!node || !node->is_object()) {
                    node = nullptr;
                    break;
                }
                auto it = node->find(part);
                node = it == node->end() ? nullptr : &*it;
            }
            if (!node) {
                Debug::LogError("Settings: unknown setting key '" + key + "' (not in " +
                                (file.empty() ? defaultPath : file) + ")");
                ok = false;
                continue;
            }
        }
        // Override stands first so that it still runs when ok is already false.
        ok = Override(o) && ok;
    }
    ApplyToApplication();
    return ok;
}

void Settings::Reset() { Root() = nlohmann::json::object(); }

void Settings::Install() {
    Systems::AddReset("Settings", [] { Reset(); });
}

}  // namespace engine
