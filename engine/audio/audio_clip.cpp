/*
 * Finds sound descriptions by name in a JSON manifest and builds one shared clip for each. The
 * manifest is read on the first load and kept as raw JSON, and a clip is validated only when it is
 * asked for. The resource loader takes another route: it parses a single description directly and
 * uses neither the manifest nor the clip cache. Both routes meet in FromNode, whose exceptions
 * their callers turn into a warning and a null clip.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/platform/content_path.h"

namespace engine {
using nlohmann::json;

namespace {
struct ClipCache {
    bool manifestRead = false;
    std::map<std::string, json> manifest;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
ClipCache& C() {
    static ClipCache c;
    return c;
}

// Throws on bad input, so call it inside a try block. The length is required and may be 0;
// channels and frequency fall back to 1 and 44100 when absent, but a value that is not a number
// makes the JSON library throw.
std::shared_ptr<AudioClip> FromNode(const std::string& name, const json& j) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    auto len = j.find("length");
    if (len == j.end() || !len->is_number()) throw std::runtime_error("no length");
    float length = len->get<float>();
    if (!std::isfinite(length) || length < 0) throw std::runtime_error("bad length");
    int channels = j.value("channels", 1);
    int frequency = j.value("frequency", 44100);
    if (channels < 1 || frequency < 1) throw std::runtime_error("bad channels or frequency");
    return AudioClip::Create(name, length, channels, frequency);
}

void ReadManifestFile(const std::string& path) {
    auto& c = C();
    std::string text;
    if (!ReadTextFile(path, text)) {
        Debug::LogWarning("Clip manifest \"" + path + "\" cannot be read");
        return;
    }
    try {
        // The whole file is parsed before anything is stored, so a syntax error adds none of its
        // clips. Those from files read earlier stay.
        json root = json::parse(text);
        const json& clips = root.at("clips");
        if (!clips.is_object()) throw std::runtime_error("\"clips\" is not an object");
        for (auto& [k, v] : clips.items()) {
            // The order of reading decides: a name in audio/clips.json wins over the same name in
            // audio/clips/a.json, which wins over b.json.
            if (c.manifest.count(k)) {
                Debug::LogWarning("Clip \"" + k + "\" is listed twice; the first listing is kept (" + path + ")");
                continue;
            }
            c.manifest[k] = v;
        }
    } catch (const std::exception& e) { Debug::LogWarning("Clip manifest \"" + path + "\" is malformed: " + e.what()); }
}

// The manifest is audio/clips.json plus every audio/clips/*.json beside it (one file per area of
// the game, read in name order), so areas add their clips without touching each other's lists.
void ReadManifest() {
    auto& c = C();
    // Set before reading, so a missing manifest is looked for and warned about once, not on each
    // load, until ClearCache.
    c.manifestRead = true;
    auto file = ResolveContentPath(AudioClip::kManifestPath);
    if (!file) {
        Debug::LogWarning(std::string("Clip manifest \"") + AudioClip::kManifestPath + "\" not found");
        // Without the main file, the files in the clips folder are not read either.
        return;
    }
    ReadManifestFile(*file);
    std::error_code ec;
    auto dir = std::filesystem::path(*file).parent_path() / "clips";
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::string> parts;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") parts.push_back(e.path().string());
    // Directory iteration has no guaranteed order, and the first listing of a name is kept, so
    // sorting makes the outcome repeatable.
    std::sort(parts.begin(), parts.end());
    for (auto& p : parts) ReadManifestFile(p);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float length, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    c->channels = channels;
    c->frequency = frequency;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromJson(const std::string& name, const std::string& text) {
    try {
        return FromNode(name, json::parse(text));
    } catch (const std::exception& e) {
        Debug::LogWarning("Audio clip \"" + name + "\" is malformed: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    auto& c = C();
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    if (!c.manifestRead) ReadManifest();
    auto it = c.manifest.find(name);
    if (it == c.manifest.end()) {
        Debug::LogWarning("Audio clip \"" + name + "\" is not in the clip manifest");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    try {
        clip = FromNode(name, it->second);
    } catch (const std::exception& e) {
        Debug::LogWarning("Audio clip \"" + name + "\" is malformed: " + e.what());
        return nullptr;
    }
    // Only valid clips are stored; a malformed one is parsed and warned about again on the next
    // request.
    c.clips[name] = clip;
    return clip;
}

// Also clears manifestRead, so the next Load reads the manifest files anew. Clips still held
// elsewhere live on.
void AudioClip::ClearCache() { C() = ClipCache{}; }

void AudioClip::Install() {
    Resources::RegisterLoader<AudioClip>({".clip.json"}, [](const ResourceData& d) {
        auto slash = d.path.rfind('/');
        return FromJson(slash == std::string::npos ? d.path : d.path.substr(slash + 1), d.bytes);
    });
    Systems::AddReset("AudioClip", [] { ClearCache(); });
}

}  // namespace engine
