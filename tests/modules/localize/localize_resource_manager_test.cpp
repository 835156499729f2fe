/*
 * Drives the bundle loader of the localisation module through its load callback and then checks
 * what the loaded bundle gives out. Each test sets the build type and device language first, puts
 * a bundle in place, and only then calls Load, because the loader picks its source and bundle name
 * from those settings. Debug loads finish inside the call, while release loads go through scripted
 * asset packs and need the harness to run frames. The stored bundle name links one load to the
 * next, so several tests plant it beforehand or read it afterwards. The later tests cover text
 * tables, assets and substitute fonts.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/arabic_shaper.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/scripted_asset_packs.h"
#include "localize_fixture.h"
#include "modules/localize/xml_manager.h"

namespace {
using engine::Application;
using engine::LogType;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using engine::assetpack::ConfirmationResult;
using engine::assetpack::ErrorCode;
using engine::assetpack::Status;
using engine::testing::ScriptedAssetPacks;
using localize_test::LocalizeTest;
using Morvo::Module::Localize::LocalizeResourceManager;
using Morvo::Module::Localize::XmlManager;

// Preference key holding a bundle name between loads. Tests write it to pose as an earlier run and
// read it to see which paths update it.
const char* kKey = "asset_bundle_key";

// Turns each two-character backslash-n of the XML text into a real line break, as GetStringByKey
// does, so raw table text can be compared with the returned text. The loop ends because a
// replacement leaves no new backslash-n pair behind.
std::string LineBreaks(std::string s) {
    for (auto at = s.find("\\n"); at != std::string::npos; at = s.find("\\n")) s.replace(at, 2, "\n");
    return s;
}

class LocalizeBundleTest : public LocalizeTest {};

// Simplified and unspecified Chinese share one bundle, but Traditional Chinese gets English, as do
// languages without a bundle of their own, such as Italian. Changing a row changes which file or
// pack name the whole load path asks for.
TEST_F(LocalizeBundleTest, LanguageTable) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Arabic, "arabic"},
        {SystemLanguage::Chinese, "chinese"},
        {SystemLanguage::ChineseSimplified, "chinese"},
        {SystemLanguage::ChineseTraditional, "english"},
        {SystemLanguage::English, "english"},
        {SystemLanguage::French, "french"},
        {SystemLanguage::German, "german"},
        {SystemLanguage::Indonesian, "indonesian"},
        {SystemLanguage::Japanese, "japanese"},
        {SystemLanguage::Korean, "korean"},
        {SystemLanguage::Portuguese, "portuguese"},
        {SystemLanguage::Spanish, "spanish"},
        {SystemLanguage::Vietnamese, "vietnamese"},
        {SystemLanguage::Italian, "english"},
        {SystemLanguage::Unknown, "english"},
    };
    for (auto& [language, bundle] : cases)
        EXPECT_EQ(LocalizeResourceManager::GetAssetBundleNameByLanguage(language), bundle)
            << engine::SystemLanguageName(language);
}

TEST_F(LocalizeBundleTest, DebugBuildLoadsTheStreamingFileAndStoresItsName) {
    Application::isDebugBuild = true;
    Application::systemLanguage = SystemLanguage::Korean;
    // Must be written before Load, since the debug path reads the file within the call.
    StreamingContentBundle("korean");
    auto r = Load();
    ASSERT_TRUE(r->called);  // at once, without progress
    EXPECT_TRUE(r->success);
    EXPECT_TRUE(r->progress.empty());
    // Success also hands over an error object, with aosErrorInfo 0, so a non-null pointer alone
    // does not mean failure.
    ASSERT_TRUE(r->error);
    EXPECT_EQ(r->error->aosErrorInfo, 0);
    EXPECT_TRUE(M()->HasAssetBundle());
    EXPECT_FALSE(M()->isUseArabic);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "korean");
    EXPECT_TRUE(h.HasLog("#: Device Language : <b>Korean</b> => Download Bundle : <b>korean</b>", LogType::Log));
    EXPECT_TRUE(h.HasLog("#: isDebugBuild : <b>True</b>", LogType::Log));
    EXPECT_TRUE(h.HasLog("Load Assetbundle StreamingAssets", LogType::Log));
    // The release path logs this line instead, so its absence shows that no pack was involved.
    EXPECT_FALSE(h.HasLogContaining("Load Assetbundle Android"));
}

// The English file is really there and German is not, so the failure shows that this path does not
// try another language. The preference key stays absent because no bundle was loaded.
TEST_F(LocalizeBundleTest, DebugBuildWithoutTheFileFailsWithoutEnglishFallback) {
    Application::isDebugBuild = true;
    Application::systemLanguage = SystemLanguage::German;
    StreamingContentBundle("english");
    auto r = Load();
    ASSERT_TRUE(r->called);
    EXPECT_FALSE(r->success);
    EXPECT_FALSE(M()->HasAssetBundle());
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

// Tests of the path taken when isDebugBuild is false, where bundles come from asset packs answered
// by a script.
class LocalizeReleaseTest : public LocalizeTest {
protected:
    void SetUp() override {
        Application::isDebugBuild = false;
        // Installed before any load so that requests reach the script. Tests that install again
        // must reassign this pointer, because Complete writes to whatever it points at.
        packs = &ScriptedAssetPacks::Install();
    }
    // Scripts a retrieval that passes through pending and half-way downloading before it completes
    // with the content bundle of that language as the pack file.
    void Complete(const std::string& lang) {
        packs->Script(lang, {{Status::Pending}, {Status::Downloading, 0.5f, 2}, {Status::Completed, 1.0f}},
                      PackFile(lang));
    }
    ScriptedAssetPacks* packs = nullptr;
};

// The stored name differs from the one the device language asks for and its pack is on the device,
// so the loader removes korean before it retrieves french.
TEST_F(LocalizeReleaseTest, LanguageChangeRemovesTheDownloadedPreviousPack) {
    PlayerPrefs::SetString(kKey, "korean");
    Application::systemLanguage = SystemLanguage::French;
    packs->downloaded.insert("korean");
    Complete("french");
    auto r = Load();
    // Stops at the second request rather than at the callback, so the stored name can be checked
    // while the retrieval is still under way.
    ASSERT_TRUE(h.RunUntil([&] { return packs->requests.size() >= 2; }, 2));
    EXPECT_EQ(packs->requests, (std::vector<std::string>{"remove korean", "retrieve french"}));
    // Stored once the removal succeeded, before the retrieval started.
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "french");
    ASSERT_TRUE(h.RunUntil([&] { return r->called; }, 2));
    EXPECT_TRUE(r->success);
    EXPECT_EQ(r->error->aosErrorInfo, 0);
    EXPECT_EQ(r->error->GetErrorStringOrEmpty(), "");
    EXPECT_FALSE(r->progress.empty());
    // The script ends at 1.0, yet the last value reported is 0.5: completion is told through the
    // result callback, not through a final progress of 1. A progress bar must not wait for 1
    // before it closes.
    EXPECT_FLOAT_EQ(r->progress.back(), 0.5f);
    EXPECT_TRUE(M()->HasAssetBundle());
    EXPECT_TRUE(h.HasLog("Load Assetbundle Android", LogType::Log));
    EXPECT_TRUE(h.HasLog("#: isDebugBuild : <b>False</b>", LogType::Log));
}

// Covers the loads in which the stored name stays as it was. A successful retrieval does not write
// the key by itself, so even the rows that load french keep korean stored. In the second row the
// removal is requested but fails, which neither stops the retrieval nor updates the key.
TEST_F(LocalizeReleaseTest, PreviousPackNotDownloadedOrNotRemovedOrNotOursIsLeftAlone) {
    Application::systemLanguage = SystemLanguage::French;
    struct Case {
        std::string stored;
        bool downloaded;
        ErrorCode removal;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"korean", false, ErrorCode::NoError, {"retrieve french"}},
        {"korean", true, ErrorCode::InternalError, {"remove korean", "retrieve french"}},
        {"french", true, ErrorCode::NoError, {"retrieve french"}},
        {"../korean", true, ErrorCode::NoError, {"retrieve french"}},  // stored text is never a pack name
    };
    for (auto& c : cases) {
        // A new script for each row, so the request list holds that row's calls alone and can be
        // compared whole.
        packs = &ScriptedAssetPacks::Install();
        PlayerPrefs::SetString(kKey, c.stored);
        // The odd name "../korean" is marked as downloaded too, so only the check of the name
        // itself can keep it from being removed.
        if (c.downloaded) packs->downloaded.insert(c.stored);
        packs->removeAnswers[c.stored] = {c.removal, 1};
        Complete("french");
        auto r = Load();
        ASSERT_TRUE(h.RunUntil([&] { return r->called; }, 2)) << c.stored;
        EXPECT_TRUE(r->success) << c.stored;
        EXPECT_EQ(packs->requests, c.requests) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetString(kKey), c.stored) << c.stored;
    }
    EXPECT_TRUE(h.HasLog("Ignored the stored bundle name \"../korean\"", LogType::Warning));
}

// When a download waits for wifi the loader asks the player to confirm cellular data. Acceptance
// lets the same retrieval run on to its end, while a refusal or a failed dialog asks the
// application to quit and leaves the load unreported.
TEST_F(LocalizeReleaseTest, WifiWaitAsksForTheCellularConfirmation) {
    Application::systemLanguage = SystemLanguage::Korean;
    auto course = std::vector<engine::assetpack::Step>{
        {Status::Pending}, {Status::WaitingForWifi, 0.1f}, {Status::Downloading, 0.6f, 2}, {Status::Completed, 1.0f}};

    packs->Script("korean", course, PackFile("korean"));
    packs->confirmation = {ConfirmationResult::Accepted};
    auto accepted = Load();
    ASSERT_TRUE(h.RunUntil([&] { return accepted->called; }, 2));
    EXPECT_TRUE(accepted->success);
    // One confirmation and no second retrieve: the running request carries on after the answer.
    EXPECT_EQ(packs->requests, (std::vector<std::string>{"retrieve korean", "confirm"}));
    EXPECT_FALSE(Application::quitRequested());

    // The second answer says Accepted but carries an error, and it ends like a refusal, so the
    // error code has to be looked at as well as the result.
    for (auto answer :
         {engine::assetpack::ConfirmationAnswer{ConfirmationResult::Declined},
          engine::assetpack::ConfirmationAnswer{ConfirmationResult::Accepted, ErrorCode::InternalError}}) {
        Application::Reset();  // clears the quit request, and the device facts with it
        Application::isDebugBuild = false;
        Application::systemLanguage = SystemLanguage::Korean;
        packs = &ScriptedAssetPacks::Install();
        packs->Script("korean", course, PackFile("korean"));
        packs->confirmation = answer;
        auto declined = Load();
        ASSERT_TRUE(h.RunUntil([] { return Application::quitRequested(); }, 2));
        // Extra frames after the quit request give a late callback the chance to show up; the
        // script would still have steps left to play.
        h.Step(10);
        EXPECT_FALSE(declined->called);
    }
}

// A failed pack leads to the English file in the streaming folder. The load then counts as a
// success but still carries the pack's error, so callers have to read the flag and the error
// separately.
TEST_F(LocalizeReleaseTest, FailedPackFallsBackToStreamingEnglish) {
    Application::systemLanguage = SystemLanguage::Arabic;
    packs->Script("arabic", {{Status::Pending}, {Status::Failed, 0, 1, ErrorCode::NetworkError}});
    StreamingContentBundle("english");
    auto r = Load();
    ASSERT_TRUE(h.RunUntil([&] { return r->called; }, 2));
    EXPECT_TRUE(r->success);
    ASSERT_TRUE(r->error);
    EXPECT_EQ(r->error->aosErrorInfo, 3);
    EXPECT_EQ(r->error->GetErrorStringOrEmpty(),
              "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details.");
    EXPECT_TRUE(h.HasLog("LoadAssetBundle Error : NetworkError", LogType::Error));
    // Unlike a plain retrieval, the fallback does store its name, and it stores the bundle really
    // loaded rather than the arabic one asked for.
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "english");
    // The English fallback is not shaped.
    EXPECT_FALSE(M()->isUseArabic);
    // Reading a real text proves that the English bundle is the one in use, which the success flag
    // alone would not show.
    M()->LoadTextDataFromBundle("pimsel_text");
    EXPECT_EQ(M()->GetStringByKey("exit_app"), "Do you want to quit the game?");
}

// With no English file written, the fallback fails as well. The error reported is still that of
// the pack, here 4 for AccessDenied, and not one about the missing file.
TEST_F(LocalizeReleaseTest, NoBundleAtAllReportsFailureWithThePackError) {
    Application::systemLanguage = SystemLanguage::Spanish;
    packs->Script("spanish", {{Status::Pending}, {Status::Failed, 0, 1, ErrorCode::AccessDenied}});
    auto r = Load();
    ASSERT_TRUE(h.RunUntil([&] { return r->called; }, 2));
    EXPECT_FALSE(r->success);
    EXPECT_EQ(r->error->aosErrorInfo, 4);
    EXPECT_FALSE(M()->HasAssetBundle());
}

TEST_F(LocalizeReleaseTest, MissingCallbacksDoNotStopTheLoad) {
    Application::systemLanguage = SystemLanguage::Korean;
    Complete("korean");
    M()->LoadBundleProcess(nullptr, nullptr);
    // Without callbacks there is no Result to watch, so the test waits for the bundle itself.
    EXPECT_TRUE(h.RunUntil([] { return LocalizeResourceManager::Instance()->HasAssetBundle(); }, 2));
}

// The downloader is a component on the manager's own object, and its size query is a coroutine
// that the caller has to start. A pack with no known size answers -1 instead of leaving the
// callback uncalled; missing starts at 0, so -1 can only come from that call.
TEST_F(LocalizeReleaseTest, DownloaderSizeAndRemoval) {
    packs->sizes["korean"] = {1234, {}};
    auto* d = M()->BundleDownloader();
    ASSERT_EQ(d, M()->GetComponent<Morvo::Module::Localize::AssetBundleDownloader>());
    int64_t ok = 0, missing = 0;
    d->StartCoroutine(d->CGetDownloadSize("korean", [&](int64_t s) { ok = s; }));
    d->StartCoroutine(d->CGetDownloadSize("french", [&](int64_t s) { missing = s; }));
    std::vector<bool> removed;
    packs->removeAnswers["french"] = {ErrorCode::BundleUnavailable, 1};
    d->RemoveAssetBundle("korean", [&](bool b) { removed.push_back(b); });
    // Both removals are asked for before any frame runs, and each reports to its own callback:
    // true for korean, which has no scripted failure, and false for french.
    d->RemoveAssetBundle("french", [&](bool b) { removed.push_back(b); });
    h.Step(3);
    EXPECT_EQ(ok, 1234);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(removed, (std::vector<bool>{true, false}));
}

// ---- texts -------------------------------------------------------------------------------------

class LocalizeTextTest : public LocalizeTest {
protected:
    // Debug path over a bundle written by the test.
    void LoadBundle(SystemLanguage language, const std::string& name,
                    const std::map<std::string, std::string>& entries) {
        Application::isDebugBuild = true;
        Application::systemLanguage = language;
        // The name has to be the one the language maps to, otherwise the debug load finds no file
        // and fails.
        WriteBundle(Application::streamingAssetsPath + "/" + name, entries);
        auto r = Load();
        // A failed ASSERT leaves only this helper, so the calling test would still run on without
        // a bundle.
        ASSERT_TRUE(r->success);
    }
};

// A request made without a bundle does not count, so the table can still be loaded once a bundle
// is there. After that the first table stays for good, and later requests are ignored even when
// they name another one.
TEST_F(LocalizeTextTest, TableReadOncePerProcessAndOnlyWithABundle) {
    M()->LoadTextDataFromBundle("pimsel_text");  // no bundle yet: nothing, and asked again later
    EXPECT_FALSE(M()->isTextDataRequested());
    EXPECT_EQ(M()->GetStringByKey("confirm"), "");

    LoadBundle(SystemLanguage::English, "english",
               {{"pimsel_text.xml", "<data><confirm>OK</confirm><two>first\\nsecond</two></data>"},
                {"other.xml", "<data><confirm>Other</confirm></data>"}});
    M()->LoadTextDataFromBundle("pimsel_text");
    EXPECT_TRUE(M()->isTextDataRequested());
    EXPECT_EQ(M()->GetStringByKey("confirm"), "OK");
    // The table holds a backslash and an n between the words, and the lookup returns a line break
    // in their place.
    EXPECT_EQ(M()->GetStringByKey("two"), "first\nsecond");
    EXPECT_EQ(M()->GetStringByKey("absent"), "");
    M()->LoadTextDataFromBundle("other");  // a second table is not read
    EXPECT_EQ(M()->GetStringByKey("confirm"), "OK");
}

// Asking for a missing asset uses up the one request: it is marked as made although no data came
// of it. The correct name given afterwards is therefore not read, and every lookup yields an empty
// string.
TEST_F(LocalizeTextTest, MissingOrBrokenTableLeavesEveryKeyEmpty) {
    LoadBundle(SystemLanguage::English, "english", {{"pimsel_text.xml", "<data><confirm>OK</confirm></data>"}});
    M()->LoadTextDataFromBundle("nope");
    EXPECT_TRUE(h.HasLog("Can not found TextAsset : nope", LogType::Error));
    EXPECT_TRUE(M()->isTextDataRequested());
    EXPECT_FALSE(M()->hasTextData());
    M()->LoadTextDataFromBundle("pimsel_text");  // not asked for again
    EXPECT_EQ(M()->GetStringByKey("confirm"), "");
}

TEST_F(LocalizeTextTest, BrokenXmlTableIsLoggedAndGivesEmptyTexts) {
    LoadBundle(SystemLanguage::English, "english", {{"pimsel_text.xml", "<data><confirm>OK</data>"}});
    M()->LoadTextDataFromBundle("pimsel_text");
    EXPECT_TRUE(h.HasLogContaining("is not well-formed XML"));
    EXPECT_FALSE(M()->hasTextData());
    EXPECT_EQ(M()->GetStringByKey("confirm"), "");
}

// Arabic texts are shaped for display when the Arabic bundle is in use, except for five keys whose
// texts have placeholders to be filled in later. A new text with a placeholder has to join that
// list in both the manager and this test.
TEST_F(LocalizeTextTest, ArabicBundleShapesEveryKeyButTheFiveWithPlaceholders) {
    Application::isDebugBuild = true;
    Application::systemLanguage = SystemLanguage::Arabic;
    StreamingContentBundle("arabic");
    ASSERT_TRUE(Load()->success);
    EXPECT_TRUE(M()->isUseArabic);
    M()->LoadTextDataFromBundle("pimsel_text");

    // Reads the same asset again without the manager's shaping, to serve as the base for the
    // expected texts.
    std::shared_ptr<XmlManager::StringDict> raw;
    XmlManager::ReadXmlToDicString(*M()->GetTextAssetByName("pimsel_text"), raw);
    // More than five entries are needed, or the table might hold nothing but the exempt keys and
    // the shaping would go untested.
    ASSERT_TRUE(raw && raw->size() > 5);
    const std::set<std::string> unshaped = {"maintenance", "parents_gate", "yellow", "blue", "green"};
    for (auto& [key, text] : *raw) {
        const bool keep = unshaped.count(key) == 1;
        // Shaping comes first and the line breaks after it, so the shaper sees the backslash-n
        // pair and not a real break. The expected text has to follow the same order.
        EXPECT_EQ(M()->GetStringByKey(key), LineBreaks(keep ? text : engine::arabic::Shape(text, false, false))) << key;
        // Guards against a shaper that returns its input: each key outside the list must differ
        // from its raw text, and each exempt key must equal it.
        EXPECT_EQ(M()->GetStringByKey(key) == LineBreaks(text), keep) << key;
    }
}

// Lookups give null both without a bundle and for a name the bundle lacks, so callers need one
// check for the two cases.
TEST_F(LocalizeTextTest, BundleAssetsByName) {
    EXPECT_EQ(M()->GetSpriteByName("sample_image"), nullptr);  // no bundle
    EXPECT_EQ(M()->GetAudioClipByName("nar_greeting"), nullptr);
    Application::isDebugBuild = true;
    Application::systemLanguage = SystemLanguage::Korean;
    StreamingContentBundle("korean");
    ASSERT_TRUE(Load()->success);

    auto sprite = M()->GetSpriteByName("sample_image");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 64);
    EXPECT_EQ(sprite->rect().height, 32);
    // The pivot is in pixels and lies in the centre: half of 64 by 32 is 32 by 16.
    EXPECT_EQ(sprite->pivot().x, 32);
    EXPECT_EQ(sprite->pivot().y, 16);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_NE(M()->GetSpriteByName("sample_image"), sprite);  // a new sprite each time
    // Only the sprite is made anew; its texture is the same object that the texture lookup
    // returns.
    EXPECT_EQ(M()->GetTextureByName("sample_image"), sprite->texture());
    auto clip = M()->GetAudioClipByName("nar_greeting");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1.6f);
    EXPECT_TRUE(M()->GetTextAssetByName("text_sample"));
    EXPECT_EQ(M()->GetSpriteByName("missing"), nullptr);
    EXPECT_EQ(M()->GetAudioClipByName("missing"), nullptr);
    EXPECT_EQ(M()->GetTextAssetByName("missing"), nullptr);
}

// ---- fonts -------------------------------------------------------------------------------------

TEST_F(LocalizeTest, SubstituteFonts) {
    // Whether the device language needs a substitute font. This does not follow the bundle names:
    // Korean has its own bundle and keeps its font, while Traditional Chinese keeps its font along
    // with English.
    const std::pair<SystemLanguage, bool> change[] = {
        {SystemLanguage::Japanese, true},
        {SystemLanguage::Spanish, true},
        {SystemLanguage::Indonesian, true},
        {SystemLanguage::Chinese, true},
        {SystemLanguage::ChineseSimplified, true},
        {SystemLanguage::Arabic, true},
        {SystemLanguage::German, true},
        {SystemLanguage::French, true},
        {SystemLanguage::Vietnamese, true},
        {SystemLanguage::Portuguese, true},
        {SystemLanguage::English, false},
        {SystemLanguage::Korean, false},
        {SystemLanguage::ChineseTraditional, false},
    };
    for (auto& [language, expected] : change) {
        Application::systemLanguage = language;
        EXPECT_EQ(M()->GetTextFontChange(), expected) << engine::SystemLanguageName(language);
    }

    // A text that already uses a substitute gets null, meaning there is nothing to swap, so
    // callers must not assign the result unchecked.
    EXPECT_EQ(M()->SetTextFont("NotoSans-Bold"), nullptr);
    EXPECT_EQ(M()->SetTextFont("NotoSans-Regular"), nullptr);
    // The two heavy project fonts map to the bold substitute, while Arial and the regular one map
    // to the regular substitute. Repeated calls return the same object, so the comparisons below
    // are by pointer.
    auto bold = M()->SetTextFont("pimselBlack");
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->name, "NotoSans-Bold");
    EXPECT_EQ(M()->SetTextFont(), bold);  // "pimselBold" by default, the same object
    auto regular = M()->SetTextFont("Arial");
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->name, "NotoSans-Regular");
    EXPECT_EQ(M()->SetTextFont("pimselRegular"), regular);
    EXPECT_TRUE(std::filesystem::is_regular_file(bold->path)) << bold->path;
    EXPECT_TRUE(std::filesystem::is_regular_file(regular->path)) << regular->path;
}

}  // namespace
