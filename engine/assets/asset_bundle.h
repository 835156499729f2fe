#pragma once
// An asset bundle: a zip file of named assets (text assets, textures, sprites, clips), read
// with the loaders registered in Resources. Assets are found by entry path or by file name
// without extension, ignoring case ("pimsel_text" finds "pimsel_text.xml").
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/async_operation.h"

namespace engine {

class AssetBundle;

// Loading of a bundle spread over frames; assetBundle() is null when the load failed.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }

private:
    friend class AssetBundle;
    std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundle {
public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // nullptr (and a logged error) when the file is missing or not a zip file.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // A bundle from bytes already read; name gives the bundle's name (its file name).
    static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& name, std::string bytes) {
        return Open(name, std::move(bytes));
    }
    // Reads the file a slice per frame (progress), then opens it.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Bytes read per frame by LoadFromFileAsync.
    static inline size_t asyncChunkBytes = 256 * 1024;

    const std::string& name() const { return name_; }
    bool Contains(const std::string& name) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset of type T, or nullptr (absent, no loader of T for its extension, unreadable,
    // or an entry that declares more than the setting "assets.max_entry_bytes", default 64 MB,
    // or more than the file can hold).
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    // Releases the zip; loaded assets stay valid while held (unloadAllLoadedObjects only drops
    // the bundle's own references).
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return archive_ == nullptr; }

    static void Install();
    static void Reset();

private:
    AssetBundle() = default;
    // The public entry points catch allocation failures (a damaged file can ask for anything)
    // and log them; the Unchecked forms do the work.
    static std::shared_ptr<AssetBundle> Open(const std::string& name, std::string bytes);
    static std::shared_ptr<AssetBundle> OpenUnchecked(const std::string& name, std::string bytes);
    static std::shared_ptr<AssetBundle> LoadFromFileUnchecked(const std::string& path);
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
    std::shared_ptr<void> LoadErasedUnchecked(std::type_index type, const std::string& name);
    // Entry indexes whose path or file name (without extension) equals name, ignoring case.
    std::vector<long long> Matches(const std::string& name) const;

    struct Entry {
        std::string path;       // as in the zip
        std::string lowerPath;  // lower case
        std::string lowerStem;  // file name without extension, lower case
        std::string extension;  // lower case, with dot; compound endings are tried too
    };
    std::string name_;
    std::string bytes_;  // the zip file, kept for the archive reading from it
    void* archive_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, std::shared_ptr<void>>> loaded_;
};

}  // namespace engine
