// The Android bridge against the scripted Java runtime, answering as the native part would.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/testing/scripted_java_runtime.h"
#include "modules/core/push_data.h"
#include "services/native/android_manager.h"
#include "services/native/constant.h"
#include "services/native/dummy_native_manager.h"
#include "services/native/native_manager.h"

namespace {

using engine::testing::JavaCall;
using engine::testing::ScriptedJavaRuntime;
using Morvo::Module::Native::AndroidManager;
using Morvo::Module::Native::INativeMessageBridge;
using Morvo::Module::Native::NativeManager;
namespace Constant = Morvo::Module::Native::Constant;

// Tests the native bridge on Android with a scripted Java runtime in place of the real one. Calls
// go out from the bridge to the two Java classes named here and are recorded; answers come back as
// messages sent by name to the "AndroidManager" object, either scripted as replies after some
// frames or sent by the test itself. The platform and the Java classes have to be set up before
// the bridge is first asked for, because it is created and initialised at that moment. The last
// test covers the desktop placeholder.
constexpr const char* kUtil = "com.morvo.plugin.Util";
constexpr const char* kAds = "com.morvo.plugin.AdmobManager";

// Cuts the recorded call's text at its first parenthesis, leaving just the argument list, such as
// "(42)" or "()" for a call without arguments.
std::string Args(const JavaCall& c) {
    std::string s = c.ToString();
    return s.substr(s.find('('));
}

// SetUp prepares the runtime but does not create the bridge; that happens on a test's first call
// to Bridge(). A test can therefore still script return values and replies beforehand.
class AndroidManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The platform decides which bridge is made, so it has to be set before the first call to
        // Bridge().
        engine::Application::platform = engine::RuntimePlatform::Android;
        engine::Application::isDebugBuild = false;
        auto& java = ScriptedJavaRuntime::Current();
        activity = java.NewObject("android.app.Activity");
        java.DefineClass(Constant::kEnginePlayerClass);
        // The activity is published as a static field of the player class. The first test checks
        // that this very object is passed on to both init calls.
        java.SetStaticField(Constant::kEnginePlayerClass, "currentActivity", activity);
        // A class that is not defined stands for an app built without that native part.
        if (withUtil) java.DefineClass(kUtil);
        if (withAds) java.DefineClass(kAds);
    }
    // Neither fact is part of the engine's reset.
    void TearDown() override {
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
        engine::Application::isDebugBuild = false;
    }
    // Gives null when the manager chose another kind of bridge, which the first test asserts
    // against.
    AndroidManager* Bridge() { return dynamic_cast<AndroidManager*>(NativeManager::NativeBridge()); }
    ScriptedJavaRuntime& java() { return ScriptedJavaRuntime::Current(); }
    // Lists the argument texts of one method's calls, so that a single comparison checks both
    // their number and their contents.
    std::vector<std::string> Calls(const char* cls, const char* method) {
        std::vector<std::string> out;
        for (auto& c : java().CallsTo(cls, method)) out.push_back(Args(c));
        return out;
    }
    engine::java::ObjectRef activity;
    bool withUtil = true;
    bool withAds = true;
};

TEST_F(AndroidManagerTest, CreatedOnFirstUseAsPersistentAndroidManagerThatInitialisesBothSingletons) {
    AndroidManager* bridge = Bridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject()->name, "AndroidManager");
    // One object serves both as the bridge for calls and as the source of native events.
    EXPECT_EQ(NativeManager::NativeEvent(), bridge);
    EXPECT_TRUE(h.HasLog("_____ AndroidManager Init()", engine::LogType::Log));
    // Left without its closing parenthesis, since the two init calls continue differently: one
    // ends there, the other has a second argument.
    const std::string act = "(android.app.Activity@" + std::to_string(activity.id);
    EXPECT_EQ(Calls(kUtil, "init"), std::vector<std::string>{act + ")"});
    EXPECT_EQ(Calls(kAds, "init"), std::vector<std::string>{act + ", false)"});

    // The object survives scene loads and is not made twice.
    engine::SceneManager::RegisterScene("NativeEmpty", [](engine::Scene&) {});
    h.LoadScene("NativeEmpty");
    EXPECT_EQ(Bridge(), bridge);
    // The init count stays at 1 after the scene load, so the bridge was kept and not set up again.
    EXPECT_EQ(java().CallCount(kUtil, "init"), 1);
}

TEST_F(AndroidManagerTest, OperationsMakeTheirJavaCalls) {
    java().On(kUtil, "getVersion").Returns(int32_t{42});
    java().On(kAds, "isGdprSettingRequired").Returns(true);
    AndroidManager* b = Bridge();
    struct Case {
        std::function<void()> op;
        const char* cls;
        const char* method;
        std::string args;
    };
    // Each row pairs an operation with the Java class, method and argument text it must produce.
    // BannerAd has two rows because its action picks the method: "on" shows the banner and "off"
    // hides it.
    const std::vector<Case> cases = {
        {[&] { b->MoreApp("com.x.app"); }, kUtil, "moreApp", "(\"com.x.app\")"},
        {[&] { b->ShowAppPage("com.x.page"); }, kUtil, "showAppPage", "(\"com.x.page\")"},
        {[&] { b->BannerAd("on"); }, kAds, "showBannerView", "()"},
        {[&] { b->BannerAd("off"); }, kAds, "hideBannerView", "()"},
        {[&] { b->OpenWebView("https://a.example/terms"); }, kUtil, "openWebView", "(\"https://a.example/terms\")"},
        {[&] { b->ShowYoutube("https://v.example/c"); }, kUtil, "showYoutube", "(\"https://v.example/c\")"},
        {[&] { b->OpenWebAppView("https://w.example"); }, kUtil, "openWebAppView", "(\"https://w.example\")"},
        {[&] { b->ShowIntroVideo(); }, kUtil, "showIntroVideo", "()"},
        {[&] { b->GdprSetting(); }, kAds, "gdprSetting", "()"},
        {[&] { b->SetLocalPush("k1", "Title", "Body", 60.0f, 0.5f, true); }, kUtil, "setLocalPush",
         "(\"" + Morvo::Module::Core::PushData("k1", "Title", "Body", 60.0f, 0.5f, true).SaveToJson() + "\")"},
    };
    // The record is cleared before each operation, so exactly one call may remain and entry 0
    // belongs to the row being tested. This also catches an operation that makes an extra call.
    for (auto& c : cases) {
        java().ClearCalls();
        c.op();
        ASSERT_EQ(java().calls().size(), 1u) << c.method;
        EXPECT_EQ(java().calls()[0].className, c.cls) << c.method;
        EXPECT_EQ(java().calls()[0].method, c.method);
        EXPECT_EQ(Args(java().calls()[0]), c.args) << c.method;
    }
    EXPECT_TRUE(h.HasLogContaining("Json Data >> {\"key\":\"k1\",\"title\":\"Title\""));
    EXPECT_EQ(b->GetVersionCode(), 42);
    EXPECT_TRUE(h.HasLog("version : 42", engine::LogType::Log));
    EXPECT_TRUE(b->IsGdprSettingRequired());

    // Actions other than "on" and "off" do nothing; an interstitial "off" stores nothing.
    java().ClearCalls();
    b->BannerAd("show");
    bool ran = false;
    b->InterstitialAd("off", [&] { ran = true; });
    b->RewardAd("off", "T", [&](const std::string&) { ran = true; });
    EXPECT_TRUE(java().calls().empty());
    EXPECT_FALSE(b->hasPendingInterstitial());
    // A close message arrives although no callback was stored; it must pass without running one.
    b->ClosedInterstitial("x");
    EXPECT_FALSE(ran);
}

TEST_F(AndroidManagerTest, AdUnitsAreTheConfiguredOnesInReleaseAndTheTestUnitsInDebugOrWhenUnset) {
    AndroidManager* b = Bridge();
    // Triggers the loading and showing of ads and collects the unit arguments. The result follows
    // the order of the method names in the loop, not the order in time: banner, interstitial load,
    // reward load, interstitial show, reward show.
    auto units = [&] {
        java().ClearCalls();
        b->OnInitAdmob("");
        b->InterstitialAd("on", nullptr);
        b->RewardAd("on", "TestType", nullptr);
        std::vector<std::string> out;
        for (const char* m : {"addBanner", "loadInterstitial", "loadReward", "showInterstitial", "showReward"})
            for (auto& a : Calls(kAds, m)) out.push_back(a);
        return out;
    };
    const std::string tb = "(\"" + Constant::AosAdmob::BANNER_ID_FOR_TEST() + "\")";
    const std::string ti = "(\"" + Constant::AosAdmob::INTERSTITIAL_FOR_TEST() + "\")";
    const std::string tr = "(\"" + Constant::AosAdmob::REWARD_FOR_TEST() + "\")";
    // Showing a rewarded ad passes the requested type as a second argument, while loading it
    // passes just the unit.
    const std::string trType = "(\"" + Constant::AosAdmob::REWARD_FOR_TEST() + "\", \"TestType\")";
    // If the test unit were empty, the comparisons could pass with nothing between the quotes.
    EXPECT_FALSE(Constant::AosAdmob::BANNER_ID_FOR_TEST().empty());

    NativeManager::BANNER_ID = "prod-banner";
    NativeManager::INTERSTITIAL_ID = "prod-inter";
    engine::Application::isDebugBuild = false;
    // Release: the configured units; the rewarded one is unset, so it stays the test unit.
    EXPECT_EQ(units(),
              (std::vector<std::string>{"(\"prod-banner\")", "(\"prod-inter\")", tr, "(\"prod-inter\")", trType}));
    EXPECT_TRUE(h.HasLog("Interstitial unit : prod-inter", engine::LogType::Log));

    engine::Application::isDebugBuild = true;
    // Now the three units are configured, and a debug build must still use the test units
    // throughout. Banner and interstitial change back although their settings were not touched.
    NativeManager::REWARD_ID = "prod-reward";
    EXPECT_EQ(units(), (std::vector<std::string>{tb, ti, tr, ti, trType}));
}

TEST_F(AndroidManagerTest, InterstitialCloseRunsOnlyTheLatestCallbackOnce) {
    // Each show request is answered two frames later, which leaves time for a second request
    // before the first answer.
    java().On(kAds, "showInterstitial").Reply("AndroidManager", "ClosedInterstitial", "closed").AfterFrames(2);
    AndroidManager* b = Bridge();
    std::vector<int> ran;
    b->InterstitialAd("on", [&] { ran.push_back(1); });
    // Replaces the callback stored by the first request, so callback 1 is never run.
    b->InterstitialAd("on", [&] { ran.push_back(2); });
    // Four frames cover the delay of two, so both answers have arrived when the results are
    // checked.
    h.Step(4);
    // Two replies came (one per request): the first ran the second callback, the other found none.
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_TRUE(h.HasLog("ClosedInterstitial() Called by native android :closed", engine::LogType::Log));
    EXPECT_EQ(h.CountLog("_interstitialAdClosed event null"), 1);
    EXPECT_FALSE(b->hasPendingInterstitial());
}

TEST_F(AndroidManagerTest, RewardResultReachesTheCallback) {
    java().On(kAds, "showReward").Reply("AndroidManager", "RewardCallback", "coins").AfterFrames(1);
    std::string got;
    Bridge()->RewardAd("on", "TestType", [&](const std::string& r) { got = r; });
    h.Step(3);
    EXPECT_EQ(got, "coins");
    // The callback was used up by the first result. A second message must leave the value at
    // "coins" and just write a log line.
    engine::SendMessage("AndroidManager", "RewardCallback", "late");
    EXPECT_EQ(got, "coins");
    EXPECT_TRUE(h.HasLog("RewardCallback event null", engine::LogType::Log));
}

TEST_F(AndroidManagerTest, BannerHeightFollowsTheReportsInWorldUnits) {
    engine::Screen::SetResolution(1080, 1920);
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // An orthographic size of 5 shows 10 world units from bottom to top. A banner of 192 pixels on
    // a screen of 1920 is a tenth of that, so 1 unit.
    camGo->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    AndroidManager* b = Bridge();
    EXPECT_FLOAT_EQ(b->GetBannerHeight(), 0.0f);
    engine::SendMessage("AndroidManager", "OnSuccessAddBanner", "192");
    EXPECT_FLOAT_EQ(b->GetBannerHeight(), 1.0f);
    // The arguments take the place of the camera size and the screen height: a size of 10 shows 20
    // units, and a tenth of that is 2.
    EXPECT_FLOAT_EQ(b->GetBannerHeight(10, 1920), 2.0f);
    EXPECT_TRUE(h.HasLog("Banner Height : 192", engine::LogType::Log));
    // A payload that is not a decimal integer keeps the height.
    for (const char* bad : {"", "19x", "1.5", "abc"}) {
        engine::SendMessage("AndroidManager", "BannerHeight", bad);
        // Compared in pixels because the stored number itself must be untouched; reading "19x" as
        // 19 or "1.5" as 1 would show here.
        EXPECT_EQ(b->bannerPixelHeight(), 192) << bad;
    }
    engine::SendMessage("AndroidManager", "OnAdBannerOpen", "96");
    // 96 of 1920 pixels is a twentieth of the 10 visible units, so 0.5.
    EXPECT_FLOAT_EQ(b->GetBannerHeight(), 0.5f);
    engine::SendMessage("AndroidManager", "OnFailedAddBanner", "no fill");
    // A failed banner resets the height to 0, so the 96 reported before does not linger.
    EXPECT_FLOAT_EQ(b->GetBannerHeight(), 0.0f);
}

TEST_F(AndroidManagerTest, ConsentFlagAndIntroVideoEvent) {
    AndroidManager* b = Bridge();
    EXPECT_FALSE(b->IsShowConsentForm());
    engine::SendMessage("AndroidManager", "ShowConsentForm", "");
    EXPECT_TRUE(b->IsShowConsentForm());
    engine::SendMessage("AndroidManager", "OnInitAdmob", "");
    // The consent flag stays up from the ShowConsentForm message until OnInitAdmob arrives, which
    // also requests the banner.
    EXPECT_FALSE(b->IsShowConsentForm());
    EXPECT_EQ(java().CallCount(kAds, "addBanner"), 1);

    int ended = 0;
    // The returned id is what removes the listener again. The finish message is sent once before
    // and once after removal, so the count must stop at 1.
    int id = NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++ended; });
    engine::SendMessage("AndroidManager", "OnIntroVideoFinished", "");
    NativeManager::NativeEvent()->RemoveIntroVideoListener(id);
    engine::SendMessage("AndroidManager", "OnIntroVideoFinished", "");
    EXPECT_EQ(ended, 1);
}

// Repeats the setup with neither Java class defined, while the platform is still Android. The
// bridge is therefore the Android one, but it has nothing to call.
class AndroidManagerWithoutNativePartTest : public AndroidManagerTest {
protected:
    // The flags are set in the constructor because GoogleTest runs it before SetUp(), which reads
    // them.
    AndroidManagerWithoutNativePartTest() { withUtil = withAds = false; }
};

TEST_F(AndroidManagerWithoutNativePartTest, InterstitialClosesAtOnceAndOtherCallsLogOrGiveDefaults) {
    AndroidManager* b = Bridge();
    bool closed = false;
    b->InterstitialAd("on", [&] { closed = true; });
    // Checked without stepping a frame: no native side will ever report the close, so the callback
    // has to run within the call itself, or a caller waiting for it would hang.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(b->hasPendingInterstitial());
    EXPECT_TRUE(h.HasLog(">> _admobManagerInstance is Null", engine::LogType::Error));

    b->OpenWebView("https://a.example");
    EXPECT_TRUE(h.HasLog("_utilInstance is Null", engine::LogType::Error));
    // Queries have to return a usable value when there is nothing to ask: 0 for the version and
    // false for the consent setting.
    EXPECT_EQ(b->GetVersionCode(), 0);
    EXPECT_TRUE(h.HasLog("version : 0", engine::LogType::Log));
    EXPECT_FALSE(b->IsGdprSettingRequired());
    EXPECT_EQ(b->GetCountry(), "AOS");
    EXPECT_FALSE(h.HasLog("UtilInit() Call native android-method Init", engine::LogType::Log));
}

TEST(DummyNativeManagerTest, DesktopGetsThePlaceholderWhichAnswersAtOnce) {
    engine::testing::Harness h;
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    INativeMessageBridge* b = NativeManager::NativeBridge();
    ASSERT_NE(dynamic_cast<Morvo::Module::Native::DummyNativeManager*>(b), nullptr);
    EXPECT_TRUE(h.HasLog("DummyNativeManager Init()", engine::LogType::Log));
    bool closed = false;
    b->InterstitialAd("on", [&] { closed = true; });
    // The placeholder runs the callback inside the call, so no frame is stepped here or for the
    // reward below.
    EXPECT_TRUE(closed);
    std::string reward;
    b->RewardAd("on", "TestType", [&](const std::string& r) { reward = r; });
    // The placeholder hands back the requested type as the reward, so calling code sees a
    // successful result.
    EXPECT_EQ(reward, "TestType");
    std::string opened;
    // The hook records the address, which lets the test see what would be opened without starting
    // a browser.
    engine::Application::urlOpener = [&](const std::string& u) { opened = u; };
    b->OpenWebView("https://a.example/terms");
    EXPECT_EQ(opened, "https://a.example/terms");
    b->ShowYoutube("https://v.example");
    EXPECT_TRUE(h.HasLog("DummyNativeManager - ShowYoutube(https://v.example)", engine::LogType::Log));
    EXPECT_TRUE(h.HasLog("DummyNativeManager - OpenWebView() https://a.example/terms", engine::LogType::Log));
}

}  // namespace
