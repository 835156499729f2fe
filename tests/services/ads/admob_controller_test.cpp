// The ad gate over the Android bridge, with the native part answering every interstitial.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/scripted_java_runtime.h"
#include "services/ads/admob_controller.h"
#include "services/native/constant.h"
#include "services/server/server_manager.h"

namespace {

using engine::PlayerPrefs;
using engine::testing::ScriptedJavaRuntime;
using Morvo::Module::Server::InitResponse;
using Morvo::Module::Server::ServerManager;

// The script and the call counts both go by this class name, so it has to match the one the
// controller calls.
constexpr const char* kAds = "com.morvo.plugin.AdmobManager";

// Scripts the Java side of the bridge and supplies the server's init answer, the two inputs the ad
// gate depends on.
class AdmobControllerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The platform is static and outlives the test, so TearDown sets it back.
        engine::Application::platform = engine::RuntimePlatform::Android;
        auto& java = ScriptedJavaRuntime::Current();
        java.DefineClass(kAds);
        // The close message arrives three frames after the call, which leaves time to look at the
        // state while the ad is still open.
        java.On(kAds, "showInterstitial").Reply("AndroidManager", "ClosedInterstitial", "").AfterFrames(3);
    }
    void TearDown() override { engine::Application::platform = engine::RuntimePlatform::LinuxPlayer; }

    // Installs a fresh init answer with the two ad switches and the interval in milliseconds.
    void SetInit(int interstitial, int banner, int64_t interval) {
        auto r = std::make_shared<InitResponse>();
        r->success = "true";
        r->data.init.use_admob.interstitial = interstitial;
        r->data.init.use_admob.banner = banner;
        r->data.init.admob_interval = interval;
        ServerManager::Instance()->initResponse = r;
    }
    int Shows() { return ScriptedJavaRuntime::Current().CallCount(kAds, "showInterstitial"); }
};

// Runs every case through the same steps. The gate opens only for switch value 1, and only if no
// usable close time is stored or at least the whole interval has passed since.
TEST_F(AdmobControllerTest, GateCases) {
    struct Case {
        const char* name;
        int interstitial;
        int64_t interval;
        // Age of the stored close time in milliseconds. Without it the text decides: "<empty>"
        // stores an empty string, and an empty text stores nothing at all.
        std::optional<int64_t> storedAgoMs;
        bool opens;
        std::string text;  // stored as is when set
    };
    // The edge is inclusive: with an interval of 60000 an age of 59999 keeps the gate shut and
    // 60000 opens it. A switch of 2 counts as off, so the test is for exactly 1, not for nonzero.
    const Case cases[] = {
        {"first run", 1, 60000, std::nullopt, true, ""},
        {"empty stored value", 1, 60000, std::nullopt, true, "<empty>"},
        {"10 s ago, 60 s interval", 1, 60000, 10000, false, ""},
        {"just under the interval ago", 1, 60000, 59999, false, ""},
        {"exactly the interval ago", 1, 60000, 60000, true, ""},
        {"interval 0, just closed", 1, 0, 0, true, ""},
        {"switch 0", 0, 0, std::nullopt, false, ""},
        {"switch 2", 2, 0, std::nullopt, false, ""},
        {"unparsable stored value", 1, 60000, std::nullopt, true, "12ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opened case stores its close time, which would shut the gate for the next case if it
        // stayed.
        PlayerPrefs::DeleteAll();
        std::optional<std::string> stored;
        if (c.storedAgoMs)
            stored = std::to_string(engine::Clock::NowUnixMs() - *c.storedAgoMs);
        else if (c.text == "<empty>")
            stored = "";
        else if (!c.text.empty())
            stored = c.text;
        if (stored) PlayerPrefs::SetString(AdmobController::LAST_INTERSTITIAL_TIME, *stored);
        SetInit(c.interstitial, 1, c.interval);
        // Restarts the call count, so each case expects 0 or 1 shows whatever ran before.
        ScriptedJavaRuntime::Current().ClearCalls();

        int ended = 0;
        int64_t endedAt = 0;
        // The callback holds references to locals of this loop pass, so it has to run before the
        // pass ends; the steps below see to that for an opened ad.
        AdmobController::ShowInterstitialAds([&] {
            ++ended;
            endedAt = engine::Clock::NowUnixMs();
        });
        if (!c.opens) {
            // No frame has been stepped yet, so a shut gate must call back before the call
            // returns. The caller carries on at once without an ad.
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(Shows(), 0);
            // A closed gate stores nothing.
            EXPECT_EQ(PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME, "<none>"),
                      stored.value_or("<none>"));
            continue;
        }
        EXPECT_EQ(Shows(), 1);
        EXPECT_EQ(ended, 0) << "onEnded waits for the close";
        engine::Clock::AdvanceFake(2.0);  // the ad is on screen for a while
        // Four steps outlast the three-frame delay of the scripted close. As the clock moved on 2
        // s after the opening, a time stored at the opening would be 2000 ms too early and fail
        // the comparison below.
        h.Step(4);
        EXPECT_EQ(ended, 1);
        // The interval runs from the close.
        EXPECT_EQ(PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME), std::to_string(endedAt));
    }
    // Logged by the case with "12ab", which still opens the ad: an unreadable time must not block
    // ads for good.
    EXPECT_TRUE(h.HasLog("last_interstitial_time is not a number, taken as empty: 12ab", engine::LogType::Error));
}

TEST_F(AdmobControllerTest, NoInitAnswerMeansNoAdAndAnEmptyCallbackIsFine) {
    int ended = 0;
    // No init answer has been set here. That counts as switched off, but the callback still has to
    // run.
    AdmobController::ShowInterstitialAds([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(AdmobController::UseAdmobBanner());
    SetInit(1, 1, 60000);
    PlayerPrefs::SetString(AdmobController::LAST_INTERSTITIAL_TIME, std::to_string(engine::Clock::NowUnixMs()));
    // The time just stored keeps the gate shut, so this takes the path that calls back at once,
    // here with nothing to call.
    AdmobController::ShowInterstitialAds(nullptr);
    EXPECT_EQ(Shows(), 0);
}

TEST_F(AdmobControllerTest, BannerFollowsTheBannerSwitch) {
    auto& java = ScriptedJavaRuntime::Current();
    // The switches are set opposite to each other, here and again below, so reading the wrong one
    // would fail in both halves.
    SetInit(1, 0, 0);
    AdmobController::ShowBannerAds();
    AdmobController::HideBannerAds();
    EXPECT_EQ(java.CallCount(kAds, "showBannerView") + java.CallCount(kAds, "hideBannerView"), 0);
    SetInit(0, 1, 0);
    AdmobController::ShowBannerAds();
    EXPECT_EQ(java.CallCount(kAds, "showBannerView"), 1);
    AdmobController::HideBannerAds();
    EXPECT_EQ(java.CallCount(kAds, "hideBannerView"), 1);
}

TEST_F(AdmobControllerTest, RewardGoesStraightToTheBridge) {
    auto& java = ScriptedJavaRuntime::Current();
    // No init answer is set in this test: reward ads do not pass the gate. The reply's last
    // argument is what the callback receives.
    java.On(kAds, "showReward").Reply("AndroidManager", "RewardCallback", "TestType");
    std::string result;
    AdmobController::ShowRewardAds("TestType", [&](const std::string& r) { result = r; });
    h.Step();
    EXPECT_EQ(result, "TestType");
}

}  // namespace
