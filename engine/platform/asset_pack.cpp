/*
 * Runs asset-pack requests as timed courses over a pluggable service. Each public call asks the
 * service for its answer at once, queues it in the shared state S() and returns a request object.
 * Tick, registered by Install, then counts the frames down, fills in the results and completes the
 * requests. Retrievals walk through a plan of steps, and reaching Completed triggers the delivery
 * and opening of the bundle. The state has no lock, so calls and Tick belong on one thread.
 */
#include "engine/platform/asset_pack.h"

#include <filesystem>
#include <functional>

#include "engine/assets/asset_bundle.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/platform/no_follow_file.h"

namespace engine::assetpack {
namespace fs = std::filesystem;

namespace {
// One retrieval under way. step indexes plan, and framesLeft counts down the current step only.
struct Retrieval {
    std::shared_ptr<PackRequest> req;
    std::vector<Step> plan;
    size_t step = 0;
    int framesLeft = 0;
    bool wifiReleased = false;
};
// A request whose answer is already known and only waits to be reported. The finish function
// writes the result into the concrete request type, which op no longer shows.
struct Timed {
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
    std::function<void()> finish;
};
struct State {
    std::shared_ptr<Service> service;
    std::vector<Retrieval> retrievals;
    std::vector<Timed> timed;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

// A member because PackRequest opens its fields to AssetPacks only; Enter receives it as a
// function pointer. The step's error is not copied here, Tick does that on failure.
void AssetPacks::Show(PackRequest& r, const Step& st) {
    r.status_ = st.status;
    r.progress_ = st.progress;
}

namespace {
// Makes the current step visible and starts its countdown, with at least one frame. Clearing
// wifiReleased means that each Wi-Fi step needs its own acceptance.
void Enter(Retrieval& r, void (*show)(PackRequest&, const Step&)) {
    const Step& st = r.plan[r.step];
    show(*r.req, st);
    r.framesLeft = std::max(1, st.frames);
    r.wifiReleased = false;
}
}  // namespace

const char* ToString(Status s) {
    switch (s) {
        case Status::Pending: return "Pending";
        case Status::Downloading: return "Downloading";
        case Status::WaitingForWifi: return "WaitingForWifi";
        case Status::Completed: return "Completed";
        default: return "Failed";
    }
}

const char* ToString(ErrorCode e) {
    // Indexed by the numeric error code, so the order must match the enum.
    static const char* names[] = {"NoError",
                                  "AppUnavailable",
                                  "BundleUnavailable",
                                  "NetworkError",
                                  "AccessDenied",
                                  "ApiUnavailable",
                                  "DownloadNotFound",
                                  "InsufficientStorage",
                                  "AssetBundleLoadingError",
                                  "Canceled",
                                  "InternalError",
                                  "PlayStoreNotFound",
                                  "NetworkUnrestricted",
                                  "AppNotOwned",
                                  "ConfirmationNotRequired",
                                  "UnrecognizedInstallation"};
    int i = static_cast<int>(e);
    return i >= 0 && i <= 15 ? names[i] : "Unknown";
}

// ---- local folder ----

std::string LocalFolderService::SourceFile(const std::string& pack) {
    // An empty result marks a refused name, and callers test for it before touching the disk.
    return AssetPacks::IsValidName(pack) ? AssetPacks::PacksFolder() + "/" + pack : std::string();
}

std::string LocalFolderService::StoredFile(const std::string& pack) {
    if (!AssetPacks::IsValidName(pack) || Application::persistentDataPath.empty()) return {};
    return Application::persistentDataPath + "/assetpacks/" + pack;
}

// A pack that exists shows Pending at once, Downloading at 0.5 after one tick and Completed after
// the second. A missing one fails on the first tick. Nothing is copied until Deliver.
std::vector<Step> LocalFolderService::Plan(const std::string& pack) {
    std::string src = SourceFile(pack);
    std::error_code ec;
    if (src.empty() || !NoFollowFile::IsRegular(src))
        return {{Status::Pending, 0, 1}, {Status::Failed, 0, 1, ErrorCode::BundleUnavailable}};
    return {{Status::Pending, 0, 1}, {Status::Downloading, 0.5f, 1}, {Status::Completed, 1, 1}};
}

// An empty return makes Tick fail the request with AssetBundleLoadingError.
std::string LocalFolderService::Deliver(const std::string& pack) {
    std::string src = SourceFile(pack), dst = StoredFile(pack);
    if (src.empty() || dst.empty()) return {};
    // Neither the pack nor its stored copy may be a link: a planted one is neither copied
    // nor written through.
    std::string error;
    if (!NoFollowFile::Copy(src, dst, &error)) {
        Debug::LogWarning("Asset pack \"" + pack + "\" could not be stored: " + error);
        return {};
    }
    return dst;
}

ConfirmationAnswer LocalFolderService::Confirm(bool anyWaiting) {
    // A folder never waits for Wi-Fi.
    return {ConfirmationResult::Canceled, ErrorCode::NetworkUnrestricted, 1};
}

// Looks at the stored copy, not the source folder, so a pack that was never retrieved reports
// false.
bool LocalFolderService::IsDownloaded(const std::string& pack) {
    std::string f = StoredFile(pack);
    return !f.empty() && NoFollowFile::IsRegular(f);
}

Answer LocalFolderService::Remove(const std::string& pack) {
    std::string f = StoredFile(pack);
    if (f.empty()) return {ErrorCode::BundleUnavailable, 1};
    std::error_code ec;
    // A file that is not there sets no error code, so removing a pack that was never stored
    // reports NoError.
    fs::remove(f, ec);
    return {ec ? ErrorCode::InternalError : ErrorCode::NoError, 1};
}

Answer LocalFolderService::DownloadSize(const std::string& pack, int64_t& size) {
    std::string src = SourceFile(pack);
    std::error_code ec;
    if (src.empty() || !NoFollowFile::IsRegular(src)) return {ErrorCode::BundleUnavailable, 1};
    size = static_cast<int64_t>(fs::file_size(src, ec));
    return {ec ? ErrorCode::InternalError : ErrorCode::NoError, 1};
}

// ---- front ----

std::string AssetPacks::PacksFolder() {
    return packsFolder.empty() ? Application::streamingAssetsPath + "/packs" : packsFolder;
}

bool AssetPacks::IsValidName(const std::string& pack) {
    if (pack.empty() || pack == "." || pack == "..") return false;
    // A NUL is refused because C file calls would stop at it and open a different, shorter name. A
    // name such as "a..b" passes, since without a separator it is still one plain file.
    return pack.find_first_of("/\\:") == std::string::npos && pack.find('\0') == std::string::npos;
}

// Creates the local-folder service on first use, which is how a null from SetService or a Reset
// brings the default back. The reference is valid only until the service is replaced.
Service& AssetPacks::service() {
    auto& s = S().service;
    if (!s) s = std::make_shared<LocalFolderService>();
    return *s;
}

void AssetPacks::SetService(std::shared_ptr<Service> s) { S().service = std::move(s); }

std::shared_ptr<PackRequest> AssetPacks::RetrieveAssetBundleAsync(const std::string& pack) {
    auto req = std::make_shared<PackRequest>();
    req->name_ = pack;
    Retrieval r;
    r.req = req;
    // A bad name still yields a request that fails through the normal course, so callers handle
    // one kind of failure and never a null.
    if (!IsValidName(pack)) {
        Debug::LogWarning("Asset pack name refused: \"" + pack + "\"");
        r.plan = {{Status::Pending, 0, 1}, {Status::Failed, 0, 1, ErrorCode::BundleUnavailable}};
    } else {
        r.plan = service().Plan(pack);
    }
    // A plan that is empty or stops at Downloading, for example, would otherwise run off its end
    // in Tick.
    if (r.plan.empty() || (r.plan.back().status != Status::Completed && r.plan.back().status != Status::Failed))
        r.plan.push_back({Status::Failed, 0, 1, ErrorCode::InternalError});  // a course must end
    // The first step shows before the first Tick, so the caller can read a status straight away.
    Enter(r, &AssetPacks::Show);
    S().retrievals.push_back(std::move(r));
    return req;
}

std::shared_ptr<ConfirmationRequest> AssetPacks::ShowCellularDataConfirmation() {
    auto op = std::make_shared<ConfirmationRequest>();
    bool waiting = false;
    for (auto& r : S().retrievals) waiting |= r.req->status_ == Status::WaitingForWifi;
    ConfirmationAnswer a = service().Confirm(waiting);
    // The answer is fixed now but applied when the frames run out. The waiting retrievals are
    // looked up at that later moment, so one that began waiting in between is released too.
    S().timed.push_back({op, std::max(1, a.frames), [op, a] {
                             op->result_ = a.result;
                             op->error_ = a.error;
                             if (a.error == ErrorCode::NoError && a.result == ConfirmationResult::Accepted)
                                 for (auto& r : S().retrievals)
                                     if (r.req->status_ == Status::WaitingForWifi) r.wifiReleased = true;
                         }});
    return op;
}

bool AssetPacks::IsDownloaded(const std::string& pack) { return IsValidName(pack) && service().IsDownloaded(pack); }

std::shared_ptr<RemoveRequest> AssetPacks::RemoveAssetPack(const std::string& pack) {
    auto op = std::make_shared<RemoveRequest>();
    // The service removes the pack right here; only the report is delayed.
    Answer a = IsValidName(pack) ? service().Remove(pack) : Answer{ErrorCode::BundleUnavailable, 1};
    S().timed.push_back({op, std::max(1, a.frames), [op, a] { op->error_ = a.error; }});
    return op;
}

std::shared_ptr<SizeRequest> AssetPacks::GetDownloadSize(const std::string& pack) {
    auto op = std::make_shared<SizeRequest>();
    int64_t size = 0;
    Answer a = IsValidName(pack) ? service().DownloadSize(pack, size) : Answer{ErrorCode::BundleUnavailable, 1};
    // Captures size by value because the local is gone when this runs. Any error reports -1
    // instead of a size.
    S().timed.push_back({op, std::max(1, a.frames), [op, a, size] {
                             op->error_ = a.error;
                             op->size_ = a.error == ErrorCode::NoError ? size : -1;
                         }});
    return op;
}

void AssetPacks::Tick() {
    // Completions run callers' code, which may start new requests: work on taken lists.
    auto timed = std::move(S().timed);
    S().timed.clear();
    std::vector<Timed> keepTimed;
    for (auto& t : timed) {
        if (--t.framesLeft > 0) {
            keepTimed.push_back(std::move(t));
            continue;
        }
        // Results go in before Complete so that callbacks see them. This loop must run before the
        // retrievals are taken, because an accepted confirmation looks for them in S().
        t.finish();
        t.op->Complete();
    }
    // Confirmations answered above may release retrievals waiting for Wi-Fi this frame.
    auto list = std::move(S().retrievals);
    S().retrievals.clear();
    std::vector<Retrieval> keep, done;
    for (auto& r : list) {
        const Step& st = r.plan[r.step];
        // A Wi-Fi step ignores its frame count and waits for the release. Any other step with 2
        // frames stays for one tick and advances on the second.
        bool advance = st.status == Status::WaitingForWifi ? r.wifiReleased : --r.framesLeft <= 0;
        if (!advance) {
            keep.push_back(std::move(r));
            continue;
        }
        ++r.step;
        Enter(r, &AssetPacks::Show);
        const Step& now = r.plan[r.step];
        if (now.status == Status::Completed) {
            std::string file = service().Deliver(r.req->name_);
            auto bytes = file.empty() ? std::nullopt : NoFollowFile::Read(file);
            if (!file.empty() && !bytes) Debug::LogError("Asset pack \"" + r.req->name_ + "\": cannot read " + file);
            // The bundle opens from bytes already in memory; the file path goes along as its name.
            auto bundle = bytes ? AssetBundle::LoadFromMemory(file, std::move(*bytes)) : nullptr;
            if (!bundle) {
                // Overrides the Completed status that Enter has just shown. Callbacks see only the
                // failure, as Complete runs later.
                r.req->status_ = Status::Failed;
                r.req->error_ = ErrorCode::AssetBundleLoadingError;
            } else {
                r.req->bundle_ = bundle;
                r.req->progress_ = 1;
            }
            done.push_back(std::move(r));
        } else if (now.status == Status::Failed) {
            // A failed step that names no error is reported as InternalError, so a failure never
            // carries NoError.
            r.req->error_ = now.error == ErrorCode::NoError ? ErrorCode::InternalError : now.error;
            done.push_back(std::move(r));
        } else {
            keep.push_back(std::move(r));
        }
    }
    // The waiting entries return to the shared state before any retrieval completes, so callbacks
    // meet full lists and may add to them. The finished ones sit in a local list that callbacks
    // cannot disturb.
    for (auto& t : keepTimed) S().timed.push_back(std::move(t));
    for (auto& r : keep) S().retrievals.push_back(std::move(r));
    for (auto& r : done) r.req->Complete();
}

void AssetPacks::Reset() {
    // Waiting requests are dropped without being completed, so their callbacks do not run.
    S().retrievals.clear();
    S().timed.clear();
    S().service.reset();
    packsFolder.clear();
}

void AssetPacks::Install() {
    Systems::Add(Phase::Network, "AssetPacks", [] { Tick(); });
    Systems::AddReset("AssetPacks", [] { Reset(); });
}

}  // namespace engine::assetpack
