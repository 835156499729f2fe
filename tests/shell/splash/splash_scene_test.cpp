// The splash: its server tests as tables, and the road from connectivity to the next scene
// against a loopback server with fixture replies.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/testing/scripted_asset_packs.h"
#include "modules/popup/types/exception.h"
#include "modules/popup/types/privacy_policy.h"
#include "modules/popup/types/simple_one_button.h"
#include "shell/common/rich_text_hyper_link.h"
#include "shell/privacy/privacy_policy_scene.h"
#include "shell/splash/splash_scene.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Morvo::Module::CommonScene::kHomeScene;
using Morvo::Module::CommonScene::kSplashScene;
using Morvo::Module::CommonScene::PrivacyPolicyScene;
using Morvo::Module::CommonScene::SplashScene;
using Morvo::Module::Server::InitResponse;

// Wraps the given text as data.init of a successful reply; text that does not parse gives a
// default record. Inside this namespace the name hides the fixture's Reply.
InitResponse Reply(const std::string& initJson) {
    auto r = Morvo::Module::Server::ParseRecord<InitResponse>(R"({"success":"true","data":{"init":)" + initJson + "}}");
    return r ? *r : InitResponse{};
}

TEST(SplashRules, MaintenanceWindowIncludesItsStartAndExcludesItsEnd) {
    // With the window from 1000 to 2000, the times 1000 and 1999 are inside, while 999 and 2000
    // are outside. The flag must be exactly 1: a 2 in the middle of the window does not count.
    struct Case {
        int maintenance;
        int64_t now;
        bool expected;
    } cases[] = {{1, 999, false},  {1, 1000, true},  {1, 1999, true},
                 {1, 2000, false}, {0, 1500, false}, {2, 1500, false}};
    for (const auto& c : cases) {
        InitResponse r = Reply(R"({"maintenance":)" + std::to_string(c.maintenance) +
                               R"(,"maintenance_info":{"start_date":1000,"end_date":2000}})");
        EXPECT_EQ(SplashScene::IsMaintenance(r, c.now), c.expected) << c.maintenance << " at " << c.now;
    }
}

TEST(SplashRules, ForcedUpdateByCodeAndByParsableVersions) {
    // A lower code is enough by itself, whatever the versions say: 4 against 5 forces the update
    // even though 1.2.0 is above 1.0. Otherwise the versions decide, part by part as numbers, so
    // 1.2.0 is below 1.10.0 because 2 is less than 10. If either version fails to parse, as with
    // letters, a negative part, or one or five parts, the comparison is left out.
    struct Case {
        int appCode;
        std::string appVersion;
        int forceCode;
        std::string forceVersion;
        bool expected;
    } cases[] = {
        {5, "1.2.0", 5, "1.2.0", false},                                     // equal code: no update
        {4, "1.2.0", 5, "1.0", true},                                        // lower code
        {5, "1.2", 0, "1.2.0", true},                                        // a missing part is lower
        {5, "1.2.0", 0, "1.2", false},     {5, "1.2.0", 0, "1.10.0", true},  // parts compare as numbers
        {5, "1.2.0", 0, "", false},                                          // no version: only the code decides
        {5, "1.2.0", 0, "abc", false},     {4, "1.2.0", 5, "not.a.version", true},
        {5, "1", 0, "2.0", false},          // one part is not a version
        {5, "1.2.3.4.5", 0, "9.0", false},  // nor five
        {5, "1.-2", 0, "9.0", false},
    };
    for (const auto& c : cases) {
        InitResponse r = Reply(R"({"force_code":)" + std::to_string(c.forceCode) + R"(,"force_version":")" +
                               c.forceVersion + R"("})");
        EXPECT_EQ(SplashScene::IsForceUpdate(r, c.appCode, c.appVersion), c.expected)
            << c.appCode << " " << c.appVersion << " vs " << c.forceCode << " " << c.forceVersion;
    }
}

TEST(SplashRules, MaintenanceTextFormatsTheEndInLocalTime) {
    // The expected text holds in UTC, and tzset makes the C library take up the new zone. The
    // setting lasts for the rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    // 2024-03-05 07:09 UTC
    EXPECT_EQ(SplashScene::MaintenanceText("{0}-{1}-{2} {3}:{4}", 1709622540000), "2024-03-05 07:09");
    // A broken format is shown as it is.
    EXPECT_EQ(SplashScene::MaintenanceText("until {0", 0), "until {0");
}

TEST(SplashRules, ReplyWithoutDataReadsAsDefaults) {
    auto r = Morvo::Module::Server::ParseRecord<InitResponse>(R"({"success":"true"})");
    ASSERT_TRUE(r);
    // Missing data is not a parse failure. Time 0 and code 0 are the lowest inputs a caller would
    // give, and the defaults still report neither maintenance nor an update.
    EXPECT_FALSE(SplashScene::IsMaintenance(*r, 0));
    EXPECT_FALSE(SplashScene::IsForceUpdate(*r, 0, "1.0.0"));
    EXPECT_EQ(r->data.personalInfoGet, 0);
}

class SplashTest : public ShellTest {
protected:
    SplashScene* Splash() {
        auto* go = engine::GameObject::Find("Splash");
        return go ? go->GetComponent<SplashScene>() : nullptr;
    }
    // The timeout is in game time and has to leave room for the splash's stay of two seconds,
    // unless that has already passed.
    bool ReachesHome(double timeout = 6) {
        return h.RunUntil([] { return Active() == kHomeScene; }, timeout);
    }
};

TEST_F(SplashTest, StaysTwoSecondsThenMovesOnWithTheBarFollowingTheBundle) {
    // A release build: the bundle comes from the store's asset pack, with progress.
    engine::Application::isDebugBuild = false;
    // The fixture sets the dev endpoint alone, so a release build needs this one to reach the
    // loopback server.
    engine::Settings::Set("server.production_endpoint", server.Url(""));
    auto& packs = engine::testing::ScriptedAssetPacks::Install();
    using engine::assetpack::Status;
    packs.Script(
        "english",
        {{Status::Pending}, {Status::Downloading, 0.3f, 2}, {Status::Downloading, 0.7f, 2}, {Status::Completed, 1.0f}},
        BuildDir() + "/streaming/english");
    std::vector<float> progress;
    // Short frames: the loopback replies get enough real time within the 2 s of game time.
    h.SetFrameTime(0.002);
    h.LoadScene(kSplashScene);
    SplashScene* s = Splash();
    ASSERT_TRUE(s);
    // Added right after the load, while the bar is still at 0, so the later steps of the download
    // are all caught.
    s->loadingBar->onValueChanged.AddListener([&](float v) { progress.push_back(v); });
    // The colours of the built-in record.
    EXPECT_EQ(s->loadingbarBack->color(), (engine::Color{1, 1, 1, 150.0f / 255.0f}));
    EXPECT_EQ(s->loadingbarFront->color(), (engine::Color{1, 160.0f / 255.0f, 40.0f / 255.0f, 1}));
    EXPECT_EQ(s->loadingBar->value(), 0);
    // Despite its name the flag marks the end of the bundle step here: once it is true, the bar
    // has shown 0.3 and 0.7 and its front is hidden. It comes within the two seconds, so _isStart
    // is still false and the scene stays.
    ASSERT_TRUE(h.RunUntil([&] { return s->_isBundleLoading; }, 2));
    EXPECT_FALSE(s->_isStart);
    EXPECT_FALSE(s->loadingbarFront->gameObject()->activeSelf());
    ASSERT_FALSE(progress.empty());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.3f), progress.end());
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.7f), progress.end());
    // Sorted order allows repeated values but no step backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(Active(), kSplashScene);
    EXPECT_TRUE(ReachesHome(2.1));
    EXPECT_GE(engine::Time::time, 2.0);
    EXPECT_EQ(Entries().front(), "splash");
}

TEST_F(SplashTest, WaitsWhileTheConsentFormShows) {
    bridge->consentForm = true;
    h.LoadScene(kSplashScene);
    // Four seconds is twice the splash's usual stay, so what still holds the scene is the consent
    // form.
    h.RunFor(4);
    EXPECT_EQ(server.Count(ServerManager::kInitPath), 1);  // the request runs during the wait
    // The reply may arrive during the wait, but the bundle step does not finish until the form is
    // gone.
    EXPECT_FALSE(Splash()->_isBundleLoading);
    bridge->consentForm = false;
    // One second is enough because the request and the two-second stay were both done during the
    // wait.
    EXPECT_TRUE(ReachesHome(1));
}

TEST_F(SplashTest, NoConnectivityShowsTheQuittingPopupAndSendsNothing) {
    // Replaces the probe address from SetUp with one that refuses the connection; it must be set
    // before the scene loads and starts probing.
    engine::Settings::Set("connectivity.probe_urls",
                          nlohmann::json::array({engine::testing::HttpServer::RefusedUrl("/a")}));
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 8));
    EXPECT_EQ(server.Count(ServerManager::kInitPath), 0);
    PopupBase* p = Top();
    // With the exit button hidden, confirm is the button left to press, and it quits.
    EXPECT_FALSE(p->exitButton->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(dynamic_cast<Morvo::Module::Popup::Scripts::Types::Exception*>(p)->confirmButton.get()));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SplashTest, InitFailureShowsUnknownErrorAndQuits) {
    // Not even the built-in reply: an app the server does not know.
    initStatus = 404;
    init = nlohmann::json::parse(R"({"success":"false","data":"request app is not found"})");
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 4));
    auto* p = dynamic_cast<Morvo::Module::Popup::Scripts::Types::Exception*>(Top());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->titleText->text(), "Something went wrong.\nPlease try again later.");
    EXPECT_EQ(p->confirmText->text(), "OK");
    // Runs past the two-second stay to show that the popup stops the move to the home screen and
    // does not merely come before it.
    h.RunFor(3);
    EXPECT_EQ(Active(), kSplashScene);
    ASSERT_TRUE(Tap(p->confirmButton.get()));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SplashTest, BundleFailureShowsItsErrorTextWithLiteralConfirmAndQuits) {
    // A debug build reads its bundles from this path, so a folder that does not exist makes the
    // load fail after the init reply has succeeded.
    engine::Application::streamingAssetsPath = h.dataDir() + "/no_bundles";
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 4));
    auto* p = dynamic_cast<Morvo::Module::Popup::Scripts::Types::Exception*>(Top());
    ASSERT_TRUE(p);
    EXPECT_NE(p->titleText->text().find("Failed to Load Bundle"), std::string::npos);
    // This failure shows the literal word confirm, while the init failure shows OK; the two labels
    // differ on purpose in these checks.
    EXPECT_EQ(p->confirmText->text(), "confirm");
    EXPECT_FALSE(Splash()->loadingbarBack->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(p->confirmButton.get()));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SplashTest, LocalPushesSkipEmptyAndZeroKeysInOrder) {
    init["data"]["localpush"] = nlohmann::json::parse(R"([
        {"tbl_key":"a","duration":60,"renew_time":5,"title":"A","text":"first"},
        {"tbl_key":"","duration":1,"renew_time":1,"title":"","text":""},
        {"tbl_key":"0","duration":1,"renew_time":1,"title":"","text":""},
        {"tbl_key":"b","duration":120,"renew_time":0,"title":"B","text":"second"}])");
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(ReachesHome());
    // Of the four entries the empty key and the key 0 are dropped, leaving a and b in the reply's
    // order. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(bridge->pushes.size(), 2u);
    EXPECT_EQ(bridge->pushes[0].key, "a");
    EXPECT_EQ(bridge->pushes[0].duration, 60.0f);
    EXPECT_EQ(bridge->pushes[0].renew, 5.0f);
    EXPECT_FALSE(bridge->pushes[0].test);
    EXPECT_EQ(bridge->pushes[1].key, "b");
}

TEST_F(SplashTest, MaintenanceAtServerTimeStopsTheRoad) {
    // The server time equals the start of the window, which counts as inside. The window ends two
    // hours after the epoch, so a check against the device's clock would miss it and let the
    // splash go on.
    init["data"]["time"] = 5000;
    init["data"]["init"]["maintenance"] = 1;
    init["data"]["init"]["maintenance_info"] = {{"start_date", 5000}, {"end_date", 7200000}};
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 4));
    auto* p = dynamic_cast<Morvo::Module::Popup::Scripts::Types::Exception*>(Top());
    ASSERT_TRUE(p);
    EXPECT_NE(p->titleText->text().find("maintenance"), std::string::npos);
    h.RunFor(3);
    EXPECT_EQ(Active(), kSplashScene);
}

TEST_F(SplashTest, ForcedUpdateOpensTheStoreLinkAndQuits) {
    std::vector<std::string> opened;
    engine::Application::urlOpener = [&](const std::string& u) { opened.push_back(u); };
    // Version code 2 is below 3, which forces the update by code alone; force_version keeps its
    // low starting value.
    init["data"]["init"]["force_code"] = 3;
    bridge->versionCode = 2;
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(h.RunUntil([] { return Top() != nullptr; }, 4));
    auto* p = dynamic_cast<Morvo::Module::Popup::Scripts::Types::SimpleOneButton*>(Top());
    ASSERT_TRUE(p);
    ASSERT_TRUE(Tap(p->confirmButton.get()));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.morvo.zaridar"});
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SplashTest, AReplyFromTheCacheSkipsTheChecks) {
    // The server fails; the cached reply asks for maintenance, an update and a push.
    init["data"]["init"]["maintenance"] = 1;
    // The window runs from the epoch to the start of 2100, so maintenance would apply by the
    // server's time as well as the device's. Together with code 99 against the bridge's 0, either
    // check would stop the splash if it ran.
    init["data"]["init"]["maintenance_info"] = {{"start_date", 0}, {"end_date", 4102444800000}};
    init["data"]["init"]["force_code"] = 99;
    init["data"]["localpush"] = nlohmann::json::parse(R"([{"tbl_key":"a","duration":1,"renew_time":1}])");
    {
        // The inner block closes the stream, so the whole reply is on disk before the scene loads
        // and looks for it.
        std::ofstream f(ServerManager::CacheFilePath("init"));
        f << init.dump();
    }
    initStatus = 500;
    h.LoadScene(kSplashScene);
    ASSERT_TRUE(ReachesHome());
    // Confirms that the reply came from the cache; otherwise reaching home would say nothing about
    // skipped checks.
    EXPECT_TRUE(ServerManager::Instance()->isUseLocalData);
    EXPECT_TRUE(bridge->pushes.empty());
}

TEST_F(SplashTest, TermsPopupOnlyUnderItsThreeConditions) {
    // The popup needs personalInfoGet at 1, no stored agreement and no GDPR requirement. The first
    // row meets all three, and each later row breaks exactly one.
    struct Case {
        int personalInfoGet;
        int agreed;
        bool gdpr;
        bool popup;
    } cases[] = {{1, 0, false, true}, {0, 0, false, false}, {1, 1, false, false}, {1, 0, true, false}};
    for (const auto& c : cases) {
        init["data"]["personalInfoGet"] = c.personalInfoGet;
        if (c.agreed)
            engine::PlayerPrefs::SetInt(PrivacyPolicyScene::Id, 1);
        else
            engine::PlayerPrefs::DeleteKey(PrivacyPolicyScene::Id);
        bridge->gdprRequired = c.gdpr;
        h.LoadScene(kSplashScene);
        // In the popup case this waits out the full four seconds and returns false, which leaves
        // the popup on top for the checks below.
        bool home = ReachesHome(4);
        EXPECT_EQ(home, !c.popup) << c.personalInfoGet << c.agreed << c.gdpr;
        if (c.popup) {
            auto* p = dynamic_cast<Morvo::Module::Popup::Scripts::Types::PrivacyPolicy*>(Top());
            ASSERT_TRUE(p);
            EXPECT_EQ(p->titleText->text(), "Notice");
            // The link target is the reply's service_url, so this also shows that the address was
            // put into the text.
            EXPECT_NE(p->subTitleText->text().find(R"(<link="https://terms.example/service">)"), std::string::npos);
            EXPECT_TRUE(p->subTitleText->GetComponent<RichTextHyperLink>());
            EXPECT_FALSE(p->exitButton->gameObject()->activeSelf());
            ASSERT_TRUE(Tap(p->confirmButton.get()));
            EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id, 0), 1);
            EXPECT_EQ(Entries().back(), "privacy_agree");
            // The two-second stay ended while the popup was open, so the move follows the tap
            // within a second.
            EXPECT_TRUE(ReachesHome(1));
        }
        // Clears the popup stack between cases, so the next splash starts without one left from
        // this round.
        PopupManager::Instance()->DestroyPopup();
    }
}

}  // namespace
}  // namespace shell_test
