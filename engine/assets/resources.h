#pragma once
// Built-in resources: files under the content root's "resources" folder, loaded by path
// without extension ("CommonScene/splash"), and prefab templates registered in code by path.
//
// Each loadable type registers a loader with the file extensions it reads:
//
//   Resources::RegisterLoader<Sprite>({".sprite.json", ".png"},
//       [](const ResourceData& d) -> std::shared_ptr<Sprite> { return ParseSprite(d); });
//
// The same loaders serve asset bundles (AssetBundle::LoadAsset<T>). Loaded resources are
// cached by type and path until Unload or the engine's reset.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/prefab.h"

namespace engine {

// One file handed to a loader.
struct ResourceData {
    std::string path;       // resource path without extension, or the bundle's asset name
    std::string extension;  // the matched extension, lower case, with its dot (".json")
    std::string bytes;      // the whole file
};

class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceData&)>;

    // Registers (or replaces) the loader of T. Extensions are tried in the order given.
    template <typename T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> load) {
        AddLoader(typeid(T), std::move(extensions),
                  [load = std::move(load)](const ResourceData& d) -> std::shared_ptr<void> { return load(d); });
    }

    // The resource of type T at path, or nullptr when absent, unreadable or outside the root.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if constexpr (std::is_same_v<T, Prefab>)
            return LoadPrefab(path);
        else
            return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    // Every resource of type T in folder and below, ordered by path.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        if constexpr (std::is_same_v<T, Prefab>) {
            for (auto& p : PrefabPathsUnder(folder)) out.push_back(LoadPrefab(p));
        } else {
            for (auto& p : LoadAllErased(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(p));
        }
        return out;
    }

    static void RegisterPrefab(const std::string& path, Prefab::Builder builder);
    static bool HasPrefab(const std::string& path);

    // The folder resources are read from: Application::contentPath + "/resources".
    static std::string root();
    // Checks a resource path: relative, no "..", no backslash or NUL, and still inside the root
    // after symbolic links are followed. Fills the absolute file-system path (without extension).
    static bool ResolvePath(const std::string& path, std::string& absolute);

    // Drops the cache (the loaded objects live on while someone holds them).
    static void UnloadUnusedAssets();

    // Runs the loader of type for one file (used by asset bundles). nullptr without a loader
    // for the extension.
    static std::shared_ptr<void> LoadFromData(std::type_index type, const ResourceData& data);
    static bool HandlesExtension(std::type_index type, const std::string& extension);
    // Registered extensions of type, in order.
    static std::vector<std::string> Extensions(std::type_index type);

    static void Install();
    static void Reset();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourceData&)>;
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, ErasedLoader load);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
    static std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, const std::string& folder);
    static std::shared_ptr<Prefab> LoadPrefab(const std::string& path);
    static std::vector<std::string> PrefabPathsUnder(const std::string& folder);
};

}  // namespace engine
