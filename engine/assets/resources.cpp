/*
 * Turns a resource path into a typed object by finding a file under the resources folder, reading
 * it whole and passing it to the loader registered for the type. Loaders, prefab templates and the
 * cache live in one shared state, and the type-erased functions here back the typed templates of
 * the header. A load looks in the cache first, then checks the path, then tries the type's
 * extensions in order. Install supplies the text and sprite loaders, while prefabs are plain map
 * lookups that touch no file.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/render/sprite.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const ResourceData&)> load;
};

struct ResourcesState {
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::string, std::shared_ptr<Prefab>> prefabs;
    // The type is part of the key, so one path can hold a TextAsset and a Sprite side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

// Built on first use, so registrations made during static initialisation already find it ready.
ResourcesState& S() {
    static ResourcesState s;
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool ReadFile(const fs::path& file, std::string& out) {
    // Built-in files are small; a read that runs out of memory is a failed read, not a throw.
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return !in.bad();
    } catch (const std::bad_alloc&) { return false; }
}

// A path is inside the root when, with links followed, the root is a prefix of it.
bool InsideRoot(const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(Resources::root(), ec);
    if (ec) return false;
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto r = root.lexically_normal().string(), f = real.lexically_normal().string();
    // The root loses any trailing slash and the test adds one back, so that with root
    // "/c/resources" the file "/c/resources/a" passes but "/c/resources2/a" does not.
    if (!r.empty() && r.back() == '/') r.pop_back();
    return f == r || f.rfind(r + "/", 0) == 0;
}

// A purely textual check that needs no file to exist. Only a whole ".." segment is refused, so
// "a/../b" fails while "a..b" passes. The empty path passes too, and LoadErased turns it away
// itself.
bool CheckRelative(const std::string& path) {
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    if (!path.empty() && path.front() == '/') return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

// Placeholder art: {"name": "...", "size": [w, h] in world units, "color": "#RRGGBBAA"}.
std::shared_ptr<Sprite> ParseSpriteFile(const ResourceData& d) {
    // With exceptions switched off, a syntax error gives a discarded value, which the check below
    // reports like any other malformed sprite.
    auto j = nlohmann::json::parse(d.bytes, nullptr, false);
    auto bad = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        Debug::LogError("Resources: the sprite \"" + d.path + "\" is malformed: " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
    auto size = j.find("size");
    if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
        return bad("\"size\" must be two numbers");
    Vector2 units{(*size)[0].get<float>(), (*size)[1].get<float>()};
    constexpr float kMaxUnits = 1000;  // keeps the placeholder texture a sane size
    // Written as negated comparisons so that a NaN fails as well.
    for (float v : {units.x, units.y})
        if (!(v > 0) || !(v <= kMaxUnits)) return bad("\"size\" must lie in (0, 1000]");
    Color color = Color::white();
    if (auto c = j.find("color"); c != j.end())
        if (!c->is_string() || !Color::TryParseHtmlString(c->get<std::string>(), color))
            return bad("\"color\" is not a colour");
    // For "CommonScene/splash" this gives "splash". Without a slash, rfind returns npos and adding
    // 1 wraps to 0, which keeps the whole path.
    std::string name = d.path.substr(d.path.rfind('/') + 1);
    if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
    auto sprite = Sprite::CreatePlaceholder(name, units, color);
    if (!sprite) return nullptr;
    // Both keys are optional and leave the sprite's field as created when absent. A value of the
    // wrong type rejects the whole sprite, even though it has already been built.
    for (auto [key, field] : {std::pair{"caption", &sprite->caption}, std::pair{"art", &sprite->art}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) return bad(std::string("\"") + key + "\" must be a string");
        *field = it->get<std::string>();
    }
    if (auto t = j.find("artTakesColour"); t != j.end()) {
        if (!t->is_boolean()) return bad("\"artTakesColour\" must be true or false");
        sprite->artTakesColour = t->get<bool>();
    }
    // Art is read from the content folder only.
    if (!sprite->art.empty() && !CheckRelative(sprite->art))
        return bad("\"art\" must be a path inside the content folder");
    return sprite;
}

}  // namespace

std::string Resources::root() { return Application::contentPath + "/resources"; }

bool Resources::ResolvePath(const std::string& path, std::string& absolute) {
    if (!CheckRelative(path)) {
        Debug::LogError("Resources: refused the path \"" + path + "\" (outside the resources folder)");
        return false;
    }
    fs::path p = fs::path(root()) / path;
    // The textual check cannot see symbolic links, so the resolved location is compared with the
    // root as well. The path has no extension yet and need not exist, which weakly_canonical
    // allows.
    if (!InsideRoot(p)) {
        Debug::LogError("Resources: refused the path \"" + path + "\" (outside the resources folder)");
        return false;
    }
    absolute = p.string();
    return true;
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, ErasedLoader load) {
    // Lower case is stored because HandlesExtension lowers only the extension it is asked about.
    for (auto& e : extensions) e = Lower(e);
    S().loaders[type] = LoaderEntry{std::move(extensions), std::move(load)};
    // Objects made by the previous loader of this type are dropped from the cache, so the next
    // load goes through the new one. Other types keep their entries.
    for (auto it = S().cache.begin(); it != S().cache.end();)
        it = it->first.first == type ? S().cache.erase(it) : std::next(it);
}

std::vector<std::string> Resources::Extensions(std::type_index type) {
    auto it = S().loaders.find(type);
    return it == S().loaders.end() ? std::vector<std::string>{} : it->second.extensions;
}

bool Resources::HandlesExtension(std::type_index type, const std::string& extension) {
    auto exts = Extensions(type);
    return std::find(exts.begin(), exts.end(), Lower(extension)) != exts.end();
}

// Gives nullptr silently when the type has no loader for the extension, and logs when the loader
// throws a std::exception. Nothing is cached here; LoadErased does that for its own calls.
std::shared_ptr<void> Resources::LoadFromData(std::type_index type, const ResourceData& data) {
    auto it = S().loaders.find(type);
    if (it == S().loaders.end() || !HandlesExtension(type, data.extension)) return nullptr;
    try {
        return it->second.load(data);
    } catch (const std::exception& e) {
        Debug::LogError("Resources: cannot load \"" + data.path + "\": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto c = S().cache.find(key); c != S().cache.end()) return c->second;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) {
        Debug::LogError(std::string("Resources: no loader for the type ") + type.name());
        return nullptr;
    }
    std::string base;
    if (path.empty() || !ResolvePath(path, base)) return nullptr;
    // The first extension with a file inside the root decides the result. If that file cannot be
    // read or parsed, later extensions are not tried.
    for (auto& ext : it->second.extensions) {
        fs::path file = base + ext;
        std::error_code ec;
        // Checked again with the extension added, because the file itself may be a link leading
        // out of the root.
        if (!fs::is_regular_file(file, ec) || !InsideRoot(file)) continue;
        ResourceData data{path, ext, {}};
        if (!ReadFile(file, data.bytes)) {
            Debug::LogError("Resources: cannot read " + file.string());
            return nullptr;
        }
        auto obj = LoadFromData(type, data);
        // Failures are not cached, so a later load reads the file again.
        if (obj) S().cache[key] = obj;
        return obj;
    }
    return nullptr;
}

// Collects paths without extension first and then loads each through LoadErased, so the results
// share its cache and its order of extensions. An empty folder name means the whole root, and
// files that fail to load are left out.
std::vector<std::shared_ptr<void>> Resources::LoadAllErased(std::type_index type, const std::string& folder) {
    std::vector<std::shared_ptr<void>> out;
    std::string base;
    if (!ResolvePath(folder, base)) return out;
    auto exts = Extensions(type);
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = fs::relative(it->path(), root(), ec).generic_string();
        std::string lower = Lower(rel);
        for (auto& ext : exts)
            if (EndsWith(lower, ext)) {
                // For a TextAsset, "ui/a.txt" becomes "ui/a", while "ui/b.sprite.json" matches
                // ".json" and becomes "ui/b.sprite".
                paths.push_back(rel.substr(0, rel.size() - ext.size()));
                break;
            }
    }
    std::sort(paths.begin(), paths.end());
    // "a.txt" and "a.json" both give "a". Without this step the asset loaded for "a" would be
    // returned twice.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (auto& p : paths)
        if (auto obj = LoadErased(type, p)) out.push_back(obj);
    return out;
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
    // Registering a path again replaces its template; code still holding the earlier one keeps it
    // alive.
    S().prefabs[path] = std::make_shared<Prefab>(path, std::move(builder));
}

bool Resources::HasPrefab(const std::string& path) { return S().prefabs.count(path) != 0; }

std::shared_ptr<Prefab> Resources::LoadPrefab(const std::string& path) {
    auto it = S().prefabs.find(path);
    return it == S().prefabs.end() ? nullptr : it->second;
}

std::vector<std::string> Resources::PrefabPathsUnder(const std::string& folder) {
    std::vector<std::string> out;
    // The added slash keeps "ui" from matching "ui2/x". An empty folder matches every template.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (auto& [p, _] : S().prefabs)
        if (prefix.empty() || p.rfind(prefix, 0) == 0) out.push_back(p);
    return out;  // map order: sorted by path
}

void Resources::UnloadUnusedAssets() { S().cache.clear(); }

// Loaders and prefab templates survive a reset, so they need no new registration afterwards.
void Resources::Reset() { S().cache.clear(); }

void Resources::Install() {
    RegisterLoader<TextAsset>({".txt", ".json", ".xml", ".bytes", ".csv"}, [](const ResourceData& d) {
        auto slash = d.path.rfind('/');
        return std::make_shared<TextAsset>(slash == std::string::npos ? d.path : d.path.substr(slash + 1), d.bytes);
    });
    RegisterLoader<Sprite>({".sprite.json"}, ParseSpriteFile);
    Systems::AddReset("Resources", [] { Reset(); });
}

}  // namespace engine
