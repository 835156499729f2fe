// Start-up data and the logo scene: once per process, in order; the move to the splash waits
// for the intro video's end (or the fallback), loads first and then logs.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/tween/tweening.h"
#include "services/native/native_manager.h"
#include "shell/logo/logo_scene.h"
#include "shell/startup/data_initializer.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Morvo::Module::CommonScene::kLogoScene;
using Morvo::Module::CommonScene::kSplashScene;
using Morvo::Module::Native::NativeManager;

class LogoTest : public ShellTest {};

TEST_F(LogoTest, StartUpDataIsSetOnceInItsOrder) {
    engine::Settings::Set("ads.app_id", "app-1");
    engine::Settings::Set("ads.banner_unit_id", "banner-1");
    engine::Settings::Set("ads.interstitial_unit_id", "inter-1");
    engine::Settings::Set("ads.rewarded_unit_id", "reward-1");
    bridge->versionCode = 42;
    h.LoadScene(kLogoScene);
    EXPECT_EQ(NativeManager::APP_ID, "app-1");
    EXPECT_EQ(NativeManager::BANNER_ID, "banner-1");
    EXPECT_EQ(NativeManager::INTERSTITIAL_ID, "inter-1");
    EXPECT_EQ(NativeManager::REWARD_ID, "");
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    EXPECT_EQ(engine::tween::Tweening::tweenerCapacity(), 1250);
    EXPECT_EQ(engine::tween::Tweening::sequenceCapacity(), 312);
    EXPECT_EQ(ServerManager::Instance()->VersionCode, 42);

    // The scene again in the same process changes nothing.
    engine::Settings::Set("ads.app_id", "app-2");
    bridge->versionCode = 43;
    engine::Input::multiTouchEnabled = true;
    h.LoadScene(kLogoScene);
    EXPECT_EQ(NativeManager::APP_ID, "app-1");
    EXPECT_EQ(ServerManager::Instance()->VersionCode, 42);
    EXPECT_TRUE(engine::Input::multiTouchEnabled);
}

TEST_F(LogoTest, MovesOnOnlyAfterTheVideoEndThenLogs) {
    h.LoadScene(kLogoScene);
    h.Step(2);
    EXPECT_EQ(bridge->introRequests, 1);
    h.RunFor(5);
    EXPECT_EQ(Active(), kLogoScene);
    EXPECT_TRUE(Entries().empty());
    bridge->ReportIntroVideoEnd();
    // Logged in the same call as the load request; the load itself lands at the frame's end.
    EXPECT_EQ(Entries(), std::vector<std::string>{"morvo_logo"});
    EXPECT_EQ(Active(), kLogoScene);
    h.Step();
    EXPECT_EQ(Active(), kSplashScene);
    // A late report reaches no logo controller.
    bridge->ReportIntroVideoEnd();
    h.Step();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"morvo_logo", "splash"}));
}

TEST_F(LogoTest, FallbackMovesOnAfterTenSecondsWithoutAReport) {
    h.LoadScene(kLogoScene);
    h.RunFor(9.8);
    EXPECT_EQ(Active(), kLogoScene);
    h.RunFor(0.4);
    EXPECT_EQ(Active(), kSplashScene);
    EXPECT_TRUE(h.HasLogContaining("no intro video end"));
}

TEST_F(LogoTest, DesktopBridgeReportsTheVideoEndAfterItsLength) {
    // The placeholder bridge itself, with the length from the settings.
    engine::Settings::Set("native.intro_video_seconds", 1.5);
    auto* go = engine::GameObject::Create("Desktop");
    auto* dummy = go->AddComponent<Morvo::Module::Native::DummyNativeManager>();
    int ends = 0;
    dummy->AddIntroVideoListener([&] { ++ends; });
    dummy->ShowIntroVideo();
    h.RunFor(1.4);
    EXPECT_EQ(ends, 0);
    h.RunFor(0.2);
    EXPECT_EQ(ends, 1);

    // Its web view opens web pages in the system's opener, nothing else.
    std::vector<std::string> opened;
    engine::Application::urlOpener = [&](const std::string& u) { opened.push_back(u); };
    dummy->OpenWebView("market://details?id=x");
    dummy->OpenWebView("file:///etc/passwd");
    dummy->OpenWebView("https://terms.example/a");
    EXPECT_EQ(opened, std::vector<std::string>{"https://terms.example/a"});
}

}  // namespace
}  // namespace shell_test
