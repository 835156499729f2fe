/*
 * Reads zip archives held wholly in memory and turns their entries into typed objects, found by
 * case-insensitive name. Synchronous and queued loads both end in Open, which indexes the entries;
 * nothing is decompressed until an asset is asked for. Loaded objects are cached in the bundle
 * until Unload. Queued loads sit in one shared list and advance a chunk at a time in the
 * end-of-frame step, so Install must have run for them to finish. Errors are logged and come back
 * as null.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/storage/settings.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// One queued file read. The size is taken once, when the load is requested, and bytes grows
// towards it; failed covers both a file that would not open and a read that broke off.
struct PendingLoad {
    std::shared_ptr<AssetBundleCreateRequest> request;
    std::string path;
    std::ifstream in;
    size_t total = 0;
    std::string bytes;
    bool failed = false;
};

std::vector<std::unique_ptr<PendingLoad>>& Pending() {
    static std::vector<std::unique_ptr<PendingLoad>> v;
    return v;
}

// archive_ is stored as an untyped pointer, so each libzip call casts it back here.
zip_t* Z(void* p) { return static_cast<zip_t*>(p); }

constexpr double kDefaultMaxEntryBytes = 64.0 * 1024 * 1024;

// A damaged directory can declare any size; nothing is allocated for more than this.
zip_uint64_t MaxEntryBytes() {
    double v = Settings::GetDouble("assets.max_entry_bytes", kDefaultMaxEntryBytes);
    // Written as a negation so that NaN falls back to the default too, along with zero and
    // negatives. The cap below keeps huge or infinite settings within the integer's range.
    if (!(v > 0)) v = kDefaultMaxEntryBytes;
    return static_cast<zip_uint64_t>(std::min(v, 1e15));
}

}  // namespace

AssetBundle::~AssetBundle() { Unload(true); }

// Turns exceptions into a log line and null. The bad_alloc handler must come first, since it
// derives from std::exception.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string bytes) {
    try {
        return OpenUnchecked(path, std::move(bytes));
    } catch (const std::bad_alloc&) {
        Debug::LogError("AssetBundle: cannot open " + path + ": out of memory");
    } catch (const std::exception& e) { Debug::LogError("AssetBundle: cannot open " + path + ": " + e.what()); }
    return nullptr;
}

std::shared_ptr<AssetBundle> AssetBundle::OpenUnchecked(const std::string& path, std::string bytes) {
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->name_ = fs::path(path).filename().string();
    // The bytes must reach their final home before libzip sees them: the source created below
    // reads this buffer in place and does not copy or free it, so bytes_ may not change while the
    // archive is open.
    b->bytes_ = std::move(bytes);
    if (b->bytes_.empty()) {  // libzip would take an empty file for an empty archive
        Debug::LogError("AssetBundle: cannot open " + path + ": empty file");
        return nullptr;
    }
    // Entries are checked (CRC) as they are read, so a damaged asset fails on its own.
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(b->bytes_.data(), b->bytes_.size(), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    if (!za) {
        Debug::LogError("AssetBundle: cannot open " + path + ": " + zip_error_strerror(&err));
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        if (src) zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    b->archive_ = za;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nm = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
        Entry e;
        e.path = nm ? nm : "";
        if (e.path.empty() || e.path.back() == '/') {
            e.path.clear();  // folders: kept as empty so indexes stay aligned
        }
        e.lowerPath = Lower(e.path);
        // Without a slash, rfind gives npos and adding 1 wraps to 0, keeping the whole path. The
        // split is at the first dot: "ui/icon.atlas.txt" gives stem "icon" and extension
        // ".atlas.txt".
        std::string file = e.lowerPath.substr(e.lowerPath.rfind('/') + 1);
        auto dot = file.find('.');
        e.lowerStem = file.substr(0, dot);
        e.extension = dot == std::string::npos ? "" : file.substr(dot);
        b->entries_.push_back(std::move(e));
    }
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    try {
        return LoadFromFileUnchecked(path);
    } catch (const std::bad_alloc&) {
        Debug::LogError("AssetBundle: cannot read " + path + ": out of memory");
    } catch (const std::exception& e) { Debug::LogError("AssetBundle: cannot read " + path + ": " + e.what()); }
    return nullptr;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFileUnchecked(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("AssetBundle: cannot open " + path);
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Debug::LogError("AssetBundle: cannot read " + path);
        return nullptr;
    }
    return Open(path, std::move(bytes));
}

// Never fails on the spot: an open or size error is only recorded, and the end-of-frame step logs
// it and completes the request.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    auto p = std::make_unique<PendingLoad>();
    p->request = req;
    p->path = path;
    p->in.open(path, std::ios::binary);
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!p->in || ec)
        p->failed = true;
    else
        p->total = static_cast<size_t>(size);
    Pending().push_back(std::move(p));
    return req;
}

// Returns zip indexes in archive order. An entry "UI/Icon.png" answers to "ui/icon.png", "ui/icon"
// and "icon" in any case, so a bare stem can match several entries.
std::vector<long long> AssetBundle::Matches(const std::string& name) const {
    std::vector<long long> out;
    std::string n = Lower(name);
    for (size_t i = 0; i < entries_.size(); ++i) {
        auto& e = entries_[i];
        if (e.path.empty()) continue;
        std::string noExt = e.lowerPath.substr(0, e.lowerPath.size() - e.extension.size());
        if (n == e.lowerPath || n == noExt || n == e.lowerStem) out.push_back(static_cast<long long>(i));
    }
    return out;
}

// entries_ outlives Unload, so the archive has to be checked as well.
bool AssetBundle::Contains(const std::string& name) const { return archive_ && !Matches(name).empty(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!archive_) return out;
    for (auto& e : entries_)
        if (!e.path.empty()) out.push_back(e.lowerPath);
    return out;
}

std::shared_ptr<void> AssetBundle::LoadErased(std::type_index type, const std::string& name) {
    try {
        return LoadErasedUnchecked(type, name);
    } catch (const std::bad_alloc&) {
        Debug::LogError("AssetBundle: cannot load \"" + name + "\" from " + name_ + ": out of memory");
    } catch (const std::exception& e) {
        Debug::LogError("AssetBundle: cannot load \"" + name + "\" from " + name_ + ": " + e.what());
    }
    return nullptr;
}

std::shared_ptr<void> AssetBundle::LoadErasedUnchecked(std::type_index type, const std::string& name) {
    if (!archive_) {
        Debug::LogError("AssetBundle: LoadAsset(\"" + name + "\") on an unloaded bundle");
        return nullptr;
    }
    // The type is part of the key because one name can load as different types. The name is used
    // as asked, so a path and a stem are cached separately.
    std::string cacheKey = std::string(type.name()) + '\n' + Lower(name);
    for (auto& [k, v] : loaded_)
        if (k == cacheKey) return v;
    auto exts = Resources::Extensions(type);
    // Takes the first match whose ending suits the type, so "icon" can find either a picture or a
    // text of that stem. Once an entry is chosen, a failure returns null without trying later
    // matches.
    for (long long i : Matches(name)) {
        auto& e = entries_[static_cast<size_t>(i)];
        auto ext = std::find_if(exts.begin(), exts.end(), [&](const std::string& x) {
            return e.lowerPath.size() >= x.size() &&
                   e.lowerPath.compare(e.lowerPath.size() - x.size(), x.size(), x) == 0;
        });
        if (ext == exts.end()) continue;
        zip_stat_t st;
        zip_file_t* f = nullptr;
        if (zip_stat_index(Z(archive_), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(f = zip_fopen_index(Z(archive_), static_cast<zip_uint64_t>(i), 0))) {
            Debug::LogError("AssetBundle: cannot read " + e.path + " in " + name_ + ": " + zip_strerror(Z(archive_)));
            return nullptr;
        }
        // The declared sizes come from the file and are checked before anything is allocated:
        // a stored entry cannot be larger than the file, nor a compressed one's packed bytes.
        const zip_uint64_t fileSize = bytes_.size(), limit = MaxEntryBytes();
        const bool stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
        std::string why;
        // The valid bits say which fields libzip filled in, so st.size is tested for presence
        // before anything compares it.
        if (!(st.valid & ZIP_STAT_SIZE))
            why = "its size is unknown";
        else if (st.size > limit)
            why = "it declares " + std::to_string(st.size) + " bytes, over the limit of " + std::to_string(limit);
        else if ((st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size > fileSize)
            why = "it declares more packed bytes than the file holds";
        else if (stored && st.size > fileSize)
            why = "it declares more bytes than the file holds";
        if (!why.empty()) {
            zip_fclose(f);
            Debug::LogError("AssetBundle: refused " + e.path + " in " + name_ + ": " + why);
            return nullptr;
        }
        // Only the matched ending is cut off: if ".txt" matched "icon.atlas.txt", the path keeps
        // "icon.atlas". The original letter case is kept.
        ResourceData data{e.path.substr(0, e.path.size() - ext->size()), *ext, {}};
        data.bytes.resize(static_cast<size_t>(st.size));
        zip_int64_t got = zip_fread(f, data.bytes.data(), st.size);
        // An error (-1) and a short read both differ from the declared size. The error text
        // belongs to f, so it is logged before the close.
        bool ok = got == static_cast<zip_int64_t>(st.size);
        if (!ok) Debug::LogError("AssetBundle: " + e.path + " in " + name_ + " is damaged: " + zip_file_strerror(f));
        zip_fclose(f);
        if (!ok) return nullptr;
        auto obj = Resources::LoadFromData(type, data);
        // Null results are not cached, so a later call tries again.
        if (obj) loaded_.emplace_back(cacheKey, obj);
        return obj;
    }
    return nullptr;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The archive reads from bytes_, so it is discarded before the buffer goes. The null check
    // lets the destructor follow an explicit Unload.
    if (archive_) zip_discard(Z(archive_));
    archive_ = nullptr;
    loaded_.clear();
    std::string().swap(bytes_);
}

void AssetBundle::Reset() { Pending().clear(); }

void AssetBundle::Install() {
    Systems::Add(Phase::EndOfFrame, "AssetBundle", [] {
        auto& v = Pending();
        for (size_t i = 0; i < v.size();) {
            auto& p = *v[i];
            bool finished = p.failed;
            if (!p.failed) {
                // A chunk setting of 0 counts as 1, so a load always advances. With 10 bytes and
                // chunks of 4, the runs read 4, 4 and 2, reporting 0.4 and 0.8 before finishing.
                // An empty file finishes at once and is rejected by Open.
                size_t want = std::min(asyncChunkBytes ? asyncChunkBytes : size_t{1}, p.total - p.bytes.size());
                size_t at = p.bytes.size();
                bool grown = true;
                try {
                    p.bytes.resize(at + want);
                } catch (const std::bad_alloc&) { grown = false; }
                if (grown) p.in.read(p.bytes.data() + at, static_cast<std::streamsize>(want));
                if (!grown) {
                    Debug::LogError("AssetBundle: cannot read " + p.path + ": out of memory");
                    p.failed = finished = true;
                    // Swapping with an empty string gives the partial buffer's memory back, which
                    // clear would not promise.
                    std::string().swap(p.bytes);
                } else if (static_cast<size_t>(p.in.gcount()) != want) {
                    Debug::LogError("AssetBundle: cannot read " + p.path);
                    p.failed = finished = true;
                } else if (p.bytes.size() >= p.total) {
                    finished = true;
                } else {
                    p.request->SetProgress(static_cast<float>(p.bytes.size()) / static_cast<float>(p.total));
                }
            } else {
                Debug::LogError("AssetBundle: cannot open " + p.path);
            }
            if (!finished) {
                ++i;
                continue;
            }
            // Ownership leaves the list before the erase, keeping the load alive for the lines
            // below. The index stays put because the next load slides into this slot.
            auto owned = std::move(v[i]);
            v.erase(v.begin() + static_cast<long>(i));
            // The bundle is set before Complete, so it is in place when the request is marked
            // done; after a failed read it is left unset.
            if (!owned->failed) owned->request->bundle_ = Open(owned->path, std::move(owned->bytes));
            owned->request->Complete();
        }
    });
    Systems::AddReset("AssetBundle", [] { Reset(); });
}

}  // namespace engine
