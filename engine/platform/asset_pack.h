#pragma once
// Asset-pack delivery: language packs fetched by name and opened as asset bundles. The
// delivery service is pluggable; the default serves packs from a local folder (setting
// AssetPacks::packsFolder, default "<streamingAssetsPath>/packs"), copying a retrieved pack
// to "<persistentDataPath>/assetpacks/" (the device's pack storage). Requests advance once
// per frame on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"

namespace engine {
class AssetBundle;
}

namespace engine::assetpack {

enum class Status { Pending, Downloading, WaitingForWifi, Completed, Failed };
const char* ToString(Status s);

enum class ErrorCode : int {
    NoError = 0,
    AppUnavailable = 1,
    BundleUnavailable = 2,
    NetworkError = 3,
    AccessDenied = 4,
    ApiUnavailable = 5,
    DownloadNotFound = 6,
    InsufficientStorage = 7,
    AssetBundleLoadingError = 8,
    Canceled = 9,
    InternalError = 10,
    PlayStoreNotFound = 11,
    NetworkUnrestricted = 12,
    AppNotOwned = 13,
    ConfirmationNotRequired = 14,
    UnrecognizedInstallation = 15,
};
// "NetworkError" for 3; "Unknown" outside 0..15.
const char* ToString(ErrorCode e);

// Retrieval of one pack as an asset bundle.
class PackRequest : public AsyncOperation {
public:
    const std::string& packName() const { return name_; }
    Status status() const { return status_; }
    float downloadProgress() const { return progress_; }
    ErrorCode error() const { return error_; }
    // The opened bundle once completed; null otherwise.
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }

private:
    friend class AssetPacks;
    std::string name_;
    Status status_ = Status::Pending;
    float progress_ = 0;
    ErrorCode error_ = ErrorCode::NoError;
    std::shared_ptr<AssetBundle> bundle_;
};

enum class ConfirmationResult { Accepted, Declined, Canceled };

// The user's answer to "download over mobile data?".
class ConfirmationRequest : public AsyncOperation {
public:
    ConfirmationResult result() const { return result_; }
    ErrorCode error() const { return error_; }

private:
    friend class AssetPacks;
    ConfirmationResult result_ = ConfirmationResult::Canceled;
    ErrorCode error_ = ErrorCode::NoError;
};

class RemoveRequest : public AsyncOperation {
public:
    ErrorCode error() const { return error_; }

private:
    friend class AssetPacks;
    ErrorCode error_ = ErrorCode::NoError;
};

class SizeRequest : public AsyncOperation {
public:
    int64_t size() const { return size_; }
    ErrorCode error() const { return error_; }

private:
    friend class AssetPacks;
    int64_t size_ = 0;
    ErrorCode error_ = ErrorCode::NoError;
};

// One stage of a retrieval: the status shown for `frames` frames. A WaitingForWifi stage lasts
// until a cellular confirmation is accepted; Completed and Failed end the request.
struct Step {
    Status status = Status::Pending;
    float progress = 0;
    int frames = 1;
    ErrorCode error = ErrorCode::NoError;
};

struct ConfirmationAnswer {
    ConfirmationResult result = ConfirmationResult::Accepted;
    ErrorCode error = ErrorCode::NoError;
    int frames = 1;
};

struct Answer {
    ErrorCode error = ErrorCode::NoError;
    int frames = 1;
};

// The delivery service's answers.
class Service {
public:
    virtual ~Service() = default;
    virtual std::vector<Step> Plan(const std::string& pack) = 0;
    // Called when a retrieval completes: the bundle file to open ("" fails the load).
    virtual std::string Deliver(const std::string& pack) = 0;
    virtual ConfirmationAnswer Confirm(bool anyWaiting) = 0;
    virtual bool IsDownloaded(const std::string& pack) = 0;
    virtual Answer Remove(const std::string& pack) = 0;
    virtual Answer DownloadSize(const std::string& pack, int64_t& size) = 0;
};

// The desktop's service: packs are files in AssetPacks::packsFolder.
class LocalFolderService : public Service {
public:
    std::vector<Step> Plan(const std::string& pack) override;
    std::string Deliver(const std::string& pack) override;
    ConfirmationAnswer Confirm(bool anyWaiting) override;
    bool IsDownloaded(const std::string& pack) override;
    Answer Remove(const std::string& pack) override;
    Answer DownloadSize(const std::string& pack, int64_t& size) override;
    static std::string SourceFile(const std::string& pack);  // "" for a bad name
    static std::string StoredFile(const std::string& pack);  // "" for a bad name
};

class AssetPacks {
public:
    static inline std::string packsFolder;  // empty: "<streamingAssetsPath>/packs"
    static std::string PacksFolder();
    // Pack names are plain file names; anything with a path separator or ".." is refused.
    static bool IsValidName(const std::string& pack);

    static std::shared_ptr<PackRequest> RetrieveAssetBundleAsync(const std::string& pack);
    static std::shared_ptr<ConfirmationRequest> ShowCellularDataConfirmation();
    static bool IsDownloaded(const std::string& pack);
    static std::shared_ptr<RemoveRequest> RemoveAssetPack(const std::string& pack);
    static std::shared_ptr<SizeRequest> GetDownloadSize(const std::string& pack);

    // Null restores the local-folder service.
    static void SetService(std::shared_ptr<Service> s);
    static Service& service();

    static void Install();
    static void Reset();
    static void Tick();  // one frame of every pending request

private:
    static void Show(PackRequest& r, const Step& st);
};

}  // namespace engine::assetpack
