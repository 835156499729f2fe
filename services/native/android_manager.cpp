/*
 * Carries each operation to one of two Java singletons and turns the messages they send back into
 * callbacks, events and stored state. Awake registers the message handlers and then runs Init,
 * which fetches the Java objects and starts both. Ads are loaded once OnInitAdmob arrives. A
 * closed interstitial or a reward result comes back as its own message, which runs the callback
 * kept for that kind of ad. Banner messages keep the pixel height current for GetBannerHeight.
 */
#include "services/native/android_manager.h"

#include <charconv>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "modules/core/push_data.h"
#include "services/native/constant.h"
#include "services/native/native_manager.h"

namespace Morvo::Module::Native {

using engine::Debug;
using engine::java::AndroidJavaClass;
using engine::java::AndroidJavaObject;

namespace {

// Picks the ad unit for one call. A debug build gets the test unit even when a unit is configured;
// a release build gets it only when the configured one is empty. The first parameter is just a
// label for the log line.
std::string ChooseUnit(const char* format, const std::string& configured, const std::string& test) {
    const std::string unit = configured.empty() || engine::Application::isDebugBuild ? test : configured;
    Debug::Log(std::string(format) + " unit : " + unit);
    return unit;
}

}  // namespace

// The native part addresses its messages by these names, so each must stay equal to the name sent
// from there. Registration comes before Init because the native init calls may lead to answers,
// which need a handler by then.
void AndroidManager::Awake() {
    Debug::Log("AndroidManager Awake()");
    RegisterMessage("ShowConsentForm", [this](const std::string& m) { ShowConsentForm(m); });
    RegisterMessage("OnInitAdmob", [this](const std::string& m) { OnInitAdmob(m); });
    RegisterMessage("OnSuccessAddBanner", [this](const std::string& m) { OnSuccessAddBanner(m); });
    RegisterMessage("OnAdBannerOpen", [this](const std::string& m) { OnAdBannerOpen(m); });
    RegisterMessage("BannerHeight", [this](const std::string& m) { BannerHeight(m); });
    RegisterMessage("OnFailedAddBanner", [this](const std::string& m) { OnFailedAddBanner(m); });
    RegisterMessage("OnAdBannerClicked", [this](const std::string& m) { OnAdBannerClicked(m); });
    RegisterMessage("OnAdBannerClosed", [this](const std::string& m) { OnAdBannerClosed(m); });
    RegisterMessage("OpenInterstitial", [this](const std::string& m) { OpenInterstitial(m); });
    RegisterMessage("ClosedInterstitial", [this](const std::string& m) { ClosedInterstitial(m); });
    RegisterMessage("RewardCallback", [this](const std::string& m) { RewardCallback(m); });
    RegisterMessage("OnIntroVideoFinished", [this](const std::string& m) { OnIntroVideoFinished(m); });
    Init();
}

void AndroidManager::Init() {
    Debug::Log("_____ AndroidManager Init()");
    _mainActivity = AndroidJavaClass(Constant::kEnginePlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    _utilInstance = AndroidJavaClass(kUtilClass).CallStatic<AndroidJavaObject>("getInstance");
    _admobManagerInstance = AndroidJavaClass(kAdmobClass).CallStatic<AndroidJavaObject>("getInstance");
    // Both init calls pass _mainActivity, so they must come after it has been fetched.
    UtilInit();
    AdmobInit();
}

void AndroidManager::UtilInit() {
    if (!_utilInstance) return;
    Debug::Log("UtilInit() Call native android-method Init");
    _utilInstance.Call("init", _mainActivity);
}

void AndroidManager::AdmobInit() {
    if (!_admobManagerInstance) return;
    Debug::Log("AdmobInit() Call android-native method Init");
    _admobManagerInstance.Call("init", _mainActivity, AdmobStatus::Release);
}

std::string AndroidManager::BannerUnit() {
    return ChooseUnit("Banner", NativeManager::BANNER_ID, Constant::AosAdmob::BANNER_ID_FOR_TEST());
}
std::string AndroidManager::InterstitialUnit() {
    return ChooseUnit("Interstitial", NativeManager::INTERSTITIAL_ID, Constant::AosAdmob::INTERSTITIAL_FOR_TEST());
}
std::string AndroidManager::RewardUnit() {
    return ChooseUnit("Reward", NativeManager::REWARD_ID, Constant::AosAdmob::REWARD_FOR_TEST());
}

// --- operations ---------------------------------------------------------------------------

void AndroidManager::MoreApp(const std::string& identifier) {
    if (!_utilInstance) {
        Debug::LogError("_utilInstance is Null");
        return;
    }
    _utilInstance.Call("moreApp", identifier);
}

void AndroidManager::ShowAppPage(const std::string& identifier) {
    if (!_utilInstance) {
        Debug::LogError("_utilInstance is Null");
        return;
    }
    _utilInstance.Call("showAppPage", identifier);
}

// Only the exact words "on" and "off" have an effect; another text is ignored without a log line.
void AndroidManager::BannerAd(const std::string& action) {
    if (!_admobManagerInstance) return;
    if (action == "on")
        _admobManagerInstance.Call("showBannerView");
    else if (action == "off")
        _admobManagerInstance.Call("hideBannerView");
}

void AndroidManager::InterstitialAd(const std::string& action, std::function<void()> onClosed) {
    if (action != "on") return;
    if (!_admobManagerInstance) {
        Debug::LogError(">> _admobManagerInstance is Null");
        // Nothing would ever answer; the caller's flow (sound off, loading overlay up) goes on now.
        if (onClosed) onClosed();
        return;
    }
    // Kept before the Java call, so that ClosedInterstitial finds it however soon the answer
    // comes.
    _interstitialAdClosed = std::move(onClosed);
    _admobManagerInstance.Call("showInterstitial", InterstitialUnit());
}

// The result does not come from this call: RewardCallback later takes the kept callback out and
// hands it the native part's result string. The type goes to the Java side unchanged.
void AndroidManager::RewardAd(const std::string& action, const std::string& type,
                              std::function<void(const std::string&)> callback) {
    if (action != "on") return;
    if (!_admobManagerInstance) {
        Debug::LogError(">> _admobManagerInstance is Null");
        return;
    }
    _rewardAdCallback = std::move(callback);
    _admobManagerInstance.Call("showReward", RewardUnit(), type);
}

// Feeds the other overload with the main camera's orthographic size, which is half the visible
// height in world units, and the screen height in pixels.
float AndroidManager::GetBannerHeight() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        Debug::LogError("GetBannerHeight: no main camera");
        return 0;
    }
    return GetBannerHeight(cam->orthographicSize(), static_cast<float>(engine::Screen::height()));
}

float AndroidManager::GetBannerHeight(float unitHeight, float screenHeight) {
    // Guards the division below; the 0 returned here is also the answer when there is no banner.
    if (screenHeight <= 0) {
        Debug::LogError("GetBannerHeight: screen height must be positive");
        return 0;
    }
    // Converts pixels to world units: the view is twice unitHeight tall, and the banner takes the
    // same share of it as of the screen. With unitHeight 3.6, a 720 pixel screen and a 100 pixel
    // banner this gives 2 * 3.6 * 100 / 720 = 1.0.
    return 2.0f * unitHeight * static_cast<float>(_bannerPixelHeight) / screenHeight;
}

void AndroidManager::OpenWebView(const std::string& url) {
    if (!_utilInstance) {
        Debug::LogError("_utilInstance is Null");
        return;
    }
    _utilInstance.Call("openWebView", url);
}

void AndroidManager::SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                                  float duration, float renewTime, bool isTest) {
    if (!_utilInstance) return;
    const std::string json = Core::PushData(key, title, contents, duration, renewTime, isTest).SaveToJson();
    Debug::Log("Json Data >> " + json);
    _utilInstance.Call("setLocalPush", json);
}

int AndroidManager::GetVersionCode() {
    int version = _utilInstance ? _utilInstance.Call<int>("getVersion") : 0;
    Debug::Log("version : " + std::to_string(version));
    return version;
}

void AndroidManager::ShowYoutube(const std::string& url) {
    if (_utilInstance) _utilInstance.Call("showYoutube", url);
}

void AndroidManager::OpenWebAppView(const std::string& url) {
    if (_utilInstance) _utilInstance.Call("openWebAppView", url);
}

void AndroidManager::ShowIntroVideo() {
    if (!_utilInstance) {
        Debug::LogError("_utilInstance is Null");
        return;
    }
    _utilInstance.Call("showIntroVideo");
}

void AndroidManager::GdprSetting() {
    if (_admobManagerInstance) _admobManagerInstance.Call("gdprSetting");
}

bool AndroidManager::IsGdprSettingRequired() {
    return _admobManagerInstance ? _admobManagerInstance.Call<bool>("isGdprSettingRequired") : false;
}

std::string AndroidManager::GetCountry() {
    return _utilInstance ? _utilInstance.Call<std::string>("getContury") : std::string("AOS");
}

void AndroidManager::ShowCompanyPage() {
    if (_utilInstance) _utilInstance.Call("showCompanyPage");
}

void AndroidManager::ShowAppPage() {
    if (_utilInstance) _utilInstance.Call("showAppPage");
}

bool AndroidManager::IsWifiConnected() { return _utilInstance ? _utilInstance.Call<bool>("isWifiConnected") : false; }

void AndroidManager::OpenSetting() {
    if (_utilInstance) _utilInstance.Call("openSetting");
}

// --- messages from the native part --------------------------------------------------------

void AndroidManager::ShowConsentForm(const std::string&) { _isShowConsentForm = true; }

// The first ad requests are made here and not in AdmobInit, because they wait for the native part
// to report that it is ready. The consent flag set by ShowConsentForm is cleared even when there
// is no object to load with.
void AndroidManager::OnInitAdmob(const std::string&) {
    _isShowConsentForm = false;
    if (!_admobManagerInstance) return;
    _admobManagerInstance.Call("addBanner", BannerUnit());
    _admobManagerInstance.Call("loadInterstitial", InterstitialUnit());
    _admobManagerInstance.Call("loadReward", RewardUnit());
}

void AndroidManager::OnSuccessAddBanner(const std::string& bannerHeight) {
    Debug::Log("OnSuccessAddBanner => bannerHeight : " + bannerHeight);
    BannerHeight(bannerHeight);
}

void AndroidManager::OnAdBannerOpen(const std::string& bannerHeight) {
    Debug::Log("OnAdBannerOpen => bannerHeight : " + bannerHeight);
    BannerHeight(bannerHeight);
}

// OnSuccessAddBanner and OnAdBannerOpen pass their heights through here too, so one parsing rule
// covers the three messages. GetBannerHeight reads the stored pixels at each call.
void AndroidManager::BannerHeight(const std::string& bannerHeight) {
    Debug::Log("BannerHeight() Called by native android");
    Debug::Log("Banner Height : " + bannerHeight);
    int value = 0;
    const char* end = bannerHeight.data() + bannerHeight.size();
    auto [ptr, ec] = std::from_chars(bannerHeight.data(), end, value);
    // The whole text must be one integer that fits an int: "150" is stored, while "", "150px",
    // "150.5" and " 150" are rejected. The ptr check is what catches trailing characters, since
    // from_chars stops at them without an error.
    if (bannerHeight.empty() || ec != std::errc() || ptr != end) {
        Debug::LogError("BannerHeight: not a decimal integer, height kept: " + bannerHeight);
        return;
    }
    _bannerPixelHeight = value;
}

void AndroidManager::OnFailedAddBanner(const std::string& msg) {
    Debug::Log("OnFailedAddBanner => msg : " + msg);
    // Both GetBannerHeight overloads now answer 0 until a later message brings a height.
    _bannerPixelHeight = 0;
}

void AndroidManager::OnAdBannerClicked(const std::string& msg) { Debug::Log("OnAdBannerClicked => msg : " + msg); }

void AndroidManager::OnAdBannerClosed(const std::string& msg) { Debug::Log("OnAdBannerClosed => msg : " + msg); }

void AndroidManager::OpenInterstitial(const std::string& msg) {
    Debug::Log("OpenInterstitial() Called by native android :" + msg);
}

void AndroidManager::ClosedInterstitial(const std::string& msg) {
    Debug::Log("ClosedInterstitial() Called by native android :" + msg);
    // Taken out first: the callback may ask for the next interstitial.
    auto closed = std::move(_interstitialAdClosed);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. A repeated
    // message then finds nothing to call, and hasPendingInterstitial is already false when the
    // callback runs.
    _interstitialAdClosed = nullptr;
    if (closed)
        closed();
    else
        Debug::Log("_interstitialAdClosed event null");
}

void AndroidManager::RewardCallback(const std::string& result) {
    Debug::Log("RewardCallback() Called by native android :" + result);
    // Taken out and cleared before the call, as in ClosedInterstitial: a callback that asks for
    // another reward ad stores a new one, and clearing afterwards would wipe it.
    auto callback = std::move(_rewardAdCallback);
    _rewardAdCallback = nullptr;
    if (callback)
        callback(result);
    else
        Debug::Log("RewardCallback event null");
}

// The end of the video goes to the subscribers of introVideoEvent; the message text is not used.
void AndroidManager::OnIntroVideoFinished(const std::string&) { introVideoEvent.Invoke(); }

}  // namespace Morvo::Module::Native
