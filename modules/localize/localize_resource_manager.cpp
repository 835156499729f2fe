/*
 * Chooses the asset bundle for the device language, loads it, and serves texts, images, sounds and
 * fonts to the rest of the game. LoadBundleProcess reads a bundle shipped with the application in
 * debug builds; otherwise it may first remove the pack stored under an earlier name, then
 * retrieves the new one through the downloader. Either way the result lands in _assetBundle, which
 * the asset getters read. LoadTextDataFromBundle has to follow a successful load, because it fills
 * the dictionary behind GetStringByKey. Default texts and replacement fonts come from Resources
 * and need no bundle.
 */
#include "modules/localize/localize_resource_manager.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/platform/arabic_shaper.h"
#include "engine/storage/player_prefs.h"
#include "modules/localize/default_text.h"
#include "modules/localize/localize_loaders.h"
#include "modules/localize/xml_manager.h"
#include "modules/popup/popup_localize.h"

namespace Morvo::Module::Localize {

using engine::SystemLanguage;

namespace {

// The stored texts hold a backslash followed by the letter n, two characters that become one real
// newline. The search resumes just after the inserted newline: in a\nb the mark is found at 1,
// replaced, and the scan goes on from 2.
std::string ReplaceLineBreaks(std::string s) {
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

std::string Shape(const std::string& s) { return engine::arabic::Shape(s, false, false); }

// Texts with placeholders: their callers fill them and shape the result themselves.
bool IsShapedByCaller(const std::string& key) {
    return key == "maintenance" || key == "parents_gate" || key == "yellow" || key == "blue" || key == "green";
}

}  // namespace

// The object survives scene changes, so the loaded bundle and its texts stay available across
// scenes.
void LocalizeResourceManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    if (!GetComponent<AssetBundleDownloader>()) gameObject()->AddComponent<AssetBundleDownloader>();
    EnsureLocalizeLoaders();
    ConnectPopupLocalize();
}

// ---- the bundle ---------------------------------------------------------------------------

std::string LocalizeResourceManager::GetAssetBundleNameByLanguage(SystemLanguage language) {
    // Both Chinese values listed here share one bundle, and a language without a case of its own
    // gets the default bundle. A name added here must also go into IsKnownBundleName.
    switch (language) {
        case SystemLanguage::Arabic: return "arabic";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "chinese";
        case SystemLanguage::English: return "english";
        case SystemLanguage::French: return "french";
        case SystemLanguage::German: return "german";
        case SystemLanguage::Indonesian: return "indonesian";
        case SystemLanguage::Japanese: return "japanese";
        case SystemLanguage::Korean: return "korean";
        case SystemLanguage::Portuguese: return "portuguese";
        case SystemLanguage::Spanish: return "spanish";
        case SystemLanguage::Vietnamese: return "vietnamese";
        default: return DEFAULT_LANGAUGE;
    }
}

bool LocalizeResourceManager::IsKnownBundleName(const std::string& bundleName) {
    // Has to match the names GetAssetBundleNameByLanguage returns. A name missing here is refused
    // by GetStreamingAssetBundle, and a pack stored under it is not removed when the language
    // changes.
    static const char* names[] = {"arabic",   "chinese", "english",    "french",  "german",    "indonesian",
                                  "japanese", "korean",  "portuguese", "spanish", "vietnamese"};
    for (const char* n : names)
        if (bundleName == n) return true;
    return false;
}

AssetBundleDownloader* LocalizeResourceManager::BundleDownloader() {
    // Finds or adds the component on demand, so callers do not depend on Awake having run. The
    // game object owns it; the returned pointer is not to be deleted.
    if (!_assetBundleDownloader) _assetBundleDownloader = GetComponent<AssetBundleDownloader>();
    if (!_assetBundleDownloader) _assetBundleDownloader = gameObject()->AddComponent<AssetBundleDownloader>();
    return _assetBundleDownloader.get();
}

std::string LocalizeResourceManager::GetPrevBundleName() const {
    // The empty default stands for "nothing stored yet", which LoadBundleProcess treats as no
    // earlier pack.
    return engine::PlayerPrefs::GetString(ASSET_BUNDLE_KEY, "");
}

void LocalizeResourceManager::SaveBundleName(const std::string& bundleName) {
    engine::PlayerPrefs::SetString(ASSET_BUNDLE_KEY, bundleName);
}

std::shared_ptr<engine::AssetBundle> LocalizeResourceManager::GetStreamingAssetBundle(const std::string& bundleName) {
    engine::Debug::Log("Load Assetbundle StreamingAssets");
    // The name becomes part of a file path below, so it is checked against the table first.
    if (!IsKnownBundleName(bundleName)) {
        engine::Debug::LogError("Refused the bundle name \"" + bundleName + "\"");
        return nullptr;
    }
    auto bundle = engine::AssetBundle::LoadFromFile(engine::Application::streamingAssetsPath + "/" + bundleName);
    // Saved only after the file has loaded, so a failed attempt leaves the earlier stored name in
    // place.
    if (bundle) SaveBundleName(bundleName);
    return bundle;
}

bool LocalizeResourceManager::LoadStreamingAssetDefault() {
    // Replaces the current bundle even when loading fails, in which case _assetBundle ends up null
    // and the result is false.
    _assetBundle = GetStreamingAssetBundle(DEFAULT_LANGAUGE);
    return static_cast<bool>(_assetBundle);
}

void LocalizeResourceManager::LoadBundleProcess(ProgressCallback onProgress, ResultCallback onResult) {
    // Both callbacks are required; a missing one must not end the load in a crash.
    if (!onProgress) onProgress = [](float) {};
    if (!onResult) onResult = [](bool, std::shared_ptr<bundleRequestError>) {};
    const auto language = engine::Application::systemLanguage;
    const std::string name = GetAssetBundleNameByLanguage(language);
    engine::Debug::Log(fmt::format("#: Device Language : <b>{0}</b> => Download Bundle : <b>{1}</b>",
                                   engine::SystemLanguageName(language), name));
    engine::Debug::Log(
        fmt::format("#: isDebugBuild : <b>{0}</b>", engine::Application::isDebugBuild ? "True" : "False"));

    // In a debug build onResult runs before this method returns, and onProgress is not called. The
    // error object is passed even on success, with code 0, so callers must go by the bool.
    if (engine::Application::isDebugBuild) {
        _assetBundle = GetStreamingAssetBundle(name);
        isUseArabic = name == "arabic";
        onResult(static_cast<bool>(_assetBundle), std::make_shared<bundleRequestError>());
        return;
    }

    engine::Debug::Log("Load Assetbundle Android");
    const std::string prev = GetPrevBundleName();
    auto* downloader = BundleDownloader();
    // The stored name is outside input: only a name of the language table may reach the service.
    if (!prev.empty() && !IsKnownBundleName(prev))
        engine::Debug::LogWarning("Ignored the stored bundle name \"" + prev + "\"");
    // Removal needs a changed language, a name from the table and a pack that is really on the
    // device. With "korean" stored and a French device, "korean" is removed first and "french"
    // retrieved afterwards; with "french" stored, retrieval starts at once.
    if (prev != name && IsKnownBundleName(prev) && downloader->IsDownloaded(prev)) {
        // Removal finishes later, when this manager may already be destroyed; the reference then
        // tests false and the callback does nothing.
        engine::Ref<LocalizeResourceManager> self(this);
        downloader->RemoveAssetBundle(prev, [self, name, onProgress, onResult](bool removed) {
            if (!self) return;
            // If removal fails, the old name stays stored at this point, so a later start can try
            // the removal again. Retrieval goes ahead in both cases.
            if (removed) self->SaveBundleName(name);
            self->RetrieveBundle(name, onProgress, onResult);
        });
        return;
    }
    RetrieveBundle(name, std::move(onProgress), std::move(onResult));
}

void LocalizeResourceManager::RetrieveBundle(const std::string& bundleName, ProgressCallback onProgress,
                                             ResultCallback onResult) {
    engine::Ref<LocalizeResourceManager> self(this);
    BundleDownloader()->LoadAssetBundle(bundleName, std::move(onProgress),
                                        [self, bundleName, onResult](std::shared_ptr<engine::AssetBundle> bundle,
                                                                     std::shared_ptr<bundleRequestError> error) {
                                            if (!self) return;
                                            // The bundle is stored before onResult runs, so a
                                            // listener can read texts and assets straight away.
                                            self->_assetBundle = std::move(bundle);
                                            if (!self->_assetBundle) {
                                                // The English fallback keeps isUseArabic as it was.
                                                self->_assetBundle = self->GetStreamingAssetBundle(DEFAULT_LANGAUGE);
                                            } else {
                                                self->isUseArabic = bundleName == "arabic";
                                            }
                                            // The bool tells whether some bundle is usable, not
                                            // whether the download worked. A network error with
                                            // code 3 followed by a successful fallback reports
                                            // true together with the error for code 3.
                                            onResult(static_cast<bool>(self->_assetBundle), std::move(error));
                                        });
}

// ---- texts ----------------------------------------------------------------------------------

void LocalizeResourceManager::LoadTextDataFromBundle(const std::string& stringDataName) {
    // Without a bundle _init stays false, so a call after a later load can still succeed. Once it
    // is set, further calls do nothing, whatever table name they pass; that includes the case
    // where the table was not found.
    if (_init || !_assetBundle) return;
    _init = true;
    auto asset = _assetBundle->LoadAsset<engine::TextAsset>(stringDataName);
    if (!asset) {
        engine::Debug::LogError("Can not found TextAsset : " + stringDataName);
        return;
    }
    std::shared_ptr<XmlManager::StringDict> dict;
    XmlManager::ReadXmlToDicString(*asset, dict);
    // A table that is not XML at all leaves the map absent: every key gives the empty text.
    if (dict) _stringDataDict = std::move(dict);
}

std::string LocalizeResourceManager::GetStringByKey(const std::string& key) const {
    // A table not yet loaded and an unknown key both give the empty text, so callers cannot tell
    // them apart.
    if (!_stringDataDict) return "";
    auto it = _stringDataDict->find(key);
    if (it == _stringDataDict->end()) return "";
    std::string text = it->second;
    // Shaping works on the text while its line breaks are still backslash-n; the real newlines are
    // put in afterwards.
    if (isUseArabic && !IsShapedByCaller(key)) text = Shape(text);
    return ReplaceLineBreaks(std::move(text));
}

std::string LocalizeResourceManager::GetDefaultStringByKey(const std::string& key) const {
    // Registering here as well lets default texts be read before Awake has run.
    EnsureLocalizeLoaders();
    auto defaults = engine::Resources::Load<DefaultText>(DefaultText::kResourcePath);
    if (!defaults) {
        engine::Debug::LogError(std::string("Can not found default texts : ") + DefaultText::kResourcePath);
        return "";
    }
    const auto* local = defaults->GetLocalData();
    if (!local) return "";
    std::string text;
    // The first pair with the key wins; when there is none, the text stays empty and no error is
    // logged.
    for (auto& pair : local->dataList)
        if (pair.key == key) {
            text = pair.value;
            break;
        }
    // Goes by the device language rather than isUseArabic, since that flag is set from a bundle
    // and these texts are used before one exists. The text under "terms" is returned unshaped.
    if (engine::Application::systemLanguage == SystemLanguage::Arabic && key != "terms") text = Shape(text);
    return ReplaceLineBreaks(std::move(text));
}

// ---- assets ---------------------------------------------------------------------------------

std::shared_ptr<engine::Texture2D> LocalizeResourceManager::GetTextureFromAssetBundle(
    const std::string& imgName) const {
    // Gives null when no bundle is loaded, so callers must check the result; the audio and text
    // getters below follow the same rule.
    return _assetBundle ? _assetBundle->LoadAsset<engine::Texture2D>(imgName) : nullptr;
}

std::shared_ptr<engine::Texture2D> LocalizeResourceManager::GetTextureByName(const std::string& imgName) const {
    return GetTextureFromAssetBundle(imgName);
}

std::shared_ptr<engine::Sprite> LocalizeResourceManager::GetSpriteByName(const std::string& imgName) const {
    auto texture = GetTextureFromAssetBundle(imgName);
    if (!texture) return nullptr;
    // The rectangle spans the whole texture: an image of 256 by 128 gives (0, 0, 256, 128), with
    // the pivot at its centre. The sprite is not kept here, so callers that need it repeatedly
    // should hold on to it.
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.0f);
    if (sprite) sprite->name = imgName;
    return sprite;
}

std::shared_ptr<engine::AudioClip> LocalizeResourceManager::GetAudioClipByName(const std::string& fileName) const {
    return _assetBundle ? _assetBundle->LoadAsset<engine::AudioClip>(fileName) : nullptr;
}

std::shared_ptr<engine::TextAsset> LocalizeResourceManager::GetTextAssetByName(const std::string& fileName) const {
    return _assetBundle ? _assetBundle->LoadAsset<engine::TextAsset>(fileName) : nullptr;
}

// ---- fonts ----------------------------------------------------------------------------------

bool LocalizeResourceManager::GetTextFontChange() const {
    // Decided by the device language, not by the bundle in use, so the answer stays the same after
    // a fallback. English and Korean are not listed and give false.
    switch (engine::Application::systemLanguage) {
        case SystemLanguage::Japanese:
        case SystemLanguage::Spanish:
        case SystemLanguage::Indonesian:
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::Arabic:
        case SystemLanguage::German:
        case SystemLanguage::French:
        case SystemLanguage::Vietnamese:
        case SystemLanguage::Portuguese: return true;
        default: return false;
    }
}

std::shared_ptr<engine::ui::Font> LocalizeResourceManager::SetTextFont(const std::string& fontName) {
    // A name that already contains NotoSans needs no replacement. Null therefore means either
    // "keep the font" or a failed load, and callers have to accept both.
    if (fontName.find("NotoSans") != std::string::npos) return nullptr;
    EnsureLocalizeLoaders();
    // Only these two names select the bold face; every other name gets the regular one.
    const bool bold = fontName == "pimselBold" || fontName == "pimselBlack";
    // Bound by reference so that the load below fills the member itself. A loaded font is reused
    // on later calls, while a failed load leaves the member null and is tried again next time.
    auto& font = bold ? _fontNotoSansBold : _fontNotoSansRegular;
    if (!font) {
        const char* path = bold ? "NotoSans-Bold" : "NotoSans-Regular";
        font = engine::Resources::Load<engine::ui::Font>(path);
        if (!font) engine::Debug::LogError(std::string("Can not found Font : ") + path);
    }
    return font;
}

// ---- the popups' hooks ----------------------------------------------------------------------

void ConnectPopupLocalize() {
    using Popup::PopupLocalize;
    using M = LocalizeResourceManager;
    // Each hook asks for Instance() when it is called instead of capturing a manager, so none of
    // them holds a pointer to one that has since been destroyed.
    PopupLocalize::getTextFontChange = [] { return M::Instance()->GetTextFontChange(); };
    PopupLocalize::setTextFont = [](const std::string& fontName) { return M::Instance()->SetTextFont(fontName); };
    PopupLocalize::isUseArabic = [] { return M::Instance()->isUseArabic; };
    PopupLocalize::getStringByKey = [](const std::string& key) { return M::Instance()->GetStringByKey(key); };
    PopupLocalize::getDefaultStringByKey = [](const std::string& key) {
        return M::Instance()->GetDefaultStringByKey(key);
    };
    // The hooks end with the manager at the engine's reset, so no test inherits them.
    engine::Systems::AddReset("Morvo.Localize.PopupHooks", [] { PopupLocalize::Reset(); });
}

}  // namespace Morvo::Module::Localize
