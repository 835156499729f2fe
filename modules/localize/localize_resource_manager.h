#pragma once
// Localised texts, sprites, textures and clips from the language bundle of the device's
// language, and the built-in default texts for the time before a bundle exists.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "modules/core/singleton.h"
#include "modules/localize/asset_bundle_downloader.h"
#include "modules/localize/bundle_request_error.h"

namespace Morvo::Module::Localize {

class LocalizeResourceManager : public Core::PersistentSingleton<LocalizeResourceManager> {
public:
    static constexpr const char* ASSET_BUNDLE_KEY = "asset_bundle_key";
    static constexpr const char* DEFAULT_LANGAUGE = "english";

    using ProgressCallback = std::function<void(float)>;
    using ResultCallback = std::function<void(bool, std::shared_ptr<bundleRequestError>)>;

    // The bundle in use is the Arabic one: texts are shaped for display.
    bool isUseArabic = false;

    // Picks the bundle of the system language and obtains it: debug builds from the
    // streaming-assets folder, release builds through the asset-pack delivery with the
    // streaming "english" bundle as the fallback. onResult(a bundle is in use, the error).
    void LoadBundleProcess(ProgressCallback onProgress, ResultCallback onResult);
    // Reads the bundle's XML table into the text map, once per process.
    void LoadTextDataFromBundle(const std::string& stringDataName);

    // The text of key (empty when absent), shaped for Arabic, backslash-n as line breaks.
    std::string GetStringByKey(const std::string& key) const;
    // The built-in default text of key for the system language (English when it has none).
    std::string GetDefaultStringByKey(const std::string& key) const;

    // A new sprite over the whole named texture (centred pivot, 100 pixels per unit), or null.
    std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& imgName) const;
    std::shared_ptr<engine::Texture2D> GetTextureByName(const std::string& imgName) const;
    std::shared_ptr<engine::Texture2D> GetTextureFromAssetBundle(const std::string& imgName) const;
    std::shared_ptr<engine::AudioClip> GetAudioClipByName(const std::string& fileName) const;
    std::shared_ptr<engine::TextAsset> GetTextAssetByName(const std::string& fileName) const;
    bool HasAssetBundle() const { return static_cast<bool>(_assetBundle); }

    // Whether the system language needs the substitute fonts.
    bool GetTextFontChange() const;
    // The substitute for a text that uses fontName: null for a NotoSans font (kept as it is),
    // "NotoSans-Bold" for "pimselBold" and "pimselBlack", "NotoSans-Regular" otherwise.
    std::shared_ptr<engine::ui::Font> SetTextFont(const std::string& fontName = "pimselBold");

    AssetBundleDownloader* BundleDownloader();

    // The bundle name of a system language ("english" for every language without its own).
    static std::string GetAssetBundleNameByLanguage(engine::SystemLanguage language);
    // True for the names GetAssetBundleNameByLanguage can give; no other name is ever used
    // as a file or pack name.
    static bool IsKnownBundleName(const std::string& bundleName);
    // Loads "<streamingAssetsPath>/<bundleName>" and records the name when it loaded.
    std::shared_ptr<engine::AssetBundle> GetStreamingAssetBundle(const std::string& bundleName);
    // Uses the streaming "english" bundle; whether it loaded.
    bool LoadStreamingAssetDefault();
    std::string GetPrevBundleName() const;
    void SaveBundleName(const std::string& bundleName);

    // Whether a text table has been asked for (set once, never cleared).
    bool isTextDataRequested() const { return _init; }
    // Whether a text table has been read.
    bool hasTextData() const { return static_cast<bool>(_stringDataDict); }

protected:
    // Only keeps the object across scene loads: PersistentSingleton::Instance registers it.
    void Awake() override;

private:
    void RetrieveBundle(const std::string& bundleName, ProgressCallback onProgress, ResultCallback onResult);

    engine::Ref<AssetBundleDownloader> _assetBundleDownloader;
    std::shared_ptr<engine::AssetBundle> _assetBundle;
    std::shared_ptr<std::map<std::string, std::string>> _stringDataDict;
    bool _init = false;
    std::shared_ptr<engine::ui::Font> _fontNotoSansBold;
    std::shared_ptr<engine::ui::Font> _fontNotoSansRegular;
};

// Points the popup module's localisation hooks at the manager (done when the manager comes up).
void ConnectPopupLocalize();

}  // namespace Morvo::Module::Localize
