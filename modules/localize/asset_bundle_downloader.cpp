/*
 * Wraps asset-pack requests in coroutines that poll or await the delivery service and hand the
 * outcome to a callback. A load puts its request in the field that bundleRequest() exposes, then
 * checks it frame by frame until it is done, pausing for the cellular-data dialog when the pack
 * waits for Wi-Fi. Removal and size queries each await one request and leave that field alone.
 */
#include "modules/localize/asset_bundle_downloader.h"

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace Morvo::Module::Localize {

using engine::assetpack::AssetPacks;
using engine::assetpack::ConfirmationResult;
using engine::assetpack::ErrorCode;
using engine::assetpack::Status;

// The name is taken by value because the coroutine frame outlives the call; a reference could
// dangle after the first suspension.
engine::Routine AssetBundleDownloader::CLoadAssetBundleAOS(std::string assetBundleName, ProgressCallback onProgress,
                                                           ResultCallback onResult) {
    // Calling an empty std::function throws, so missing callbacks become no-ops before the loop
    // uses them.
    if (!onProgress) onProgress = [](float) {};
    if (!onResult) onResult = [](std::shared_ptr<engine::AssetBundle>, std::shared_ptr<bundleRequestError>) {};
    _bundleRequest = AssetPacks::RetrieveAssetBundleAsync(assetBundleName);
    // This routine follows its own request even if a later retrieval replaces the field.
    auto request = _bundleRequest;
    while (true) {
        // Completion is tested before progress is reported, so a request already done on the first
        // pass gives onResult without any onProgress call.
        if (request->isDone()) {
            if (request->error() == ErrorCode::NoError) {
                onResult(request->assetBundle(), std::make_shared<AosBundleLoadErrorInfo>(0));
                co_return;
            }
            const ErrorCode code = request->error();
            engine::Debug::LogError(std::string("LoadAssetBundle Error : ") + engine::assetpack::ToString(code));
            co_await engine::NextFrame{};
            onResult(request->assetBundle(), std::make_shared<AosBundleLoadErrorInfo>(static_cast<int>(code)));
            co_return;
        }
        if (request->status() == Status::WaitingForWifi) {
            auto confirmation = AssetPacks::ShowCellularDataConfirmation();
            co_await confirmation;
            // A dialog that failed and one that was not accepted end the same way, and onResult is
            // not called on this path.
            if (confirmation->error() != ErrorCode::NoError || confirmation->result() != ConfirmationResult::Accepted) {
                // Without the pack the game cannot go on.
                engine::Application::Quit();
                co_return;
            }
            // The frame keeps the request alive; a plain pointer keeps the awaiter trivially copyable.
            auto* pending = request.get();
            // Without this wait, a status still at WaitingForWifi on the next pass would open the
            // dialog again.
            co_await engine::WaitWhile{[pending] { return pending->status() == Status::WaitingForWifi; }};
        }
        onProgress(request->downloadProgress());
        co_await engine::NextFrame{};
    }
}

void AssetBundleDownloader::LoadAssetBundle(const std::string& assetBundleName, ProgressCallback onProgress,
                                            ResultCallback onResult) {
    StartCoroutine(CLoadAssetBundleAOS(assetBundleName, std::move(onProgress), std::move(onResult)));
}

bool AssetBundleDownloader::IsDownloaded(const std::string& assetBundleName) const {
    return AssetPacks::IsDownloaded(assetBundleName);
}

engine::Routine AssetBundleDownloader::CRemoveAssetBundle(std::string assetBundleName,
                                                          std::function<void(bool)> onResult) {
    auto removal = AssetPacks::RemoveAssetPack(assetBundleName);
    co_await removal;
    onResult(removal->error() == ErrorCode::NoError);
}

void AssetBundleDownloader::RemoveAssetBundle(const std::string& assetBundleName, std::function<void(bool)> onResult) {
    StartCoroutine(CRemoveAssetBundle(assetBundleName, std::move(onResult)));
}

engine::Routine AssetBundleDownloader::CGetDownloadSize(std::string assetBundleName,
                                                        std::function<void(int64_t)> onResult) {
    auto request = AssetPacks::GetDownloadSize(assetBundleName);
    co_await request;
    // The negative value keeps a failed query apart from a genuine size of 0.
    onResult(request->error() == ErrorCode::NoError ? request->size() : -1);
}

}  // namespace Morvo::Module::Localize
