#pragma once
// Retrieval of a language pack through the asset-pack delivery, with progress and the
// cellular-data confirmation; removal and download size. Lives on the localisation manager's
// object; one retrieval at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/platform/asset_pack.h"
#include "modules/localize/bundle_request_error.h"

namespace Morvo::Module::Localize {

class AssetBundleDownloader : public engine::Behaviour {
public:
    using ProgressCallback = std::function<void(float)>;
    using ResultCallback =
        std::function<void(std::shared_ptr<engine::AssetBundle>, std::shared_ptr<bundleRequestError>)>;

    // Follows the retrieval once a frame. On success: (bundle, error with code 0). On failure:
    // logs "LoadAssetBundle Error : <code name>", waits a frame, then (null, error with the
    // code). A pack waiting for Wi-Fi asks for the cellular confirmation; anything but an
    // accepted answer ends the application.
    engine::Routine CLoadAssetBundleAOS(std::string assetBundleName, ProgressCallback onProgress,
                                        ResultCallback onResult);
    // Starts CLoadAssetBundleAOS on this component.
    void LoadAssetBundle(const std::string& assetBundleName, ProgressCallback onProgress, ResultCallback onResult);

    bool IsDownloaded(const std::string& assetBundleName) const;
    // onResult(true) once the service removed the pack without an error, else onResult(false).
    void RemoveAssetBundle(const std::string& assetBundleName, std::function<void(bool)> onResult);
    // Reports the pack's download size, or -1 when the service reports an error.
    engine::Routine CGetDownloadSize(std::string assetBundleName, std::function<void(int64_t)> onResult);

    // The retrieval in progress (or the last one).
    const std::shared_ptr<engine::assetpack::PackRequest>& bundleRequest() const { return _bundleRequest; }

private:
    engine::Routine CRemoveAssetBundle(std::string assetBundleName, std::function<void(bool)> onResult);
    std::shared_ptr<engine::assetpack::PackRequest> _bundleRequest;
};

}  // namespace Morvo::Module::Localize
