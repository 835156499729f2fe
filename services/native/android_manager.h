#pragma once
// The bridge on Android: each operation is a call into the native part's Java singletons
// com.morvo.plugin.Util and com.morvo.plugin.AdmobManager; their answers come back as messages
// by method name to the object "AndroidManager", which carries this component.
#include <functional>
#include <string>

#include "engine/platform/java_bridge.h"
#include "services/native/native_event.h"
#include "services/native/native_message_bridge.h"

namespace Morvo::Module::Native {

class AndroidManager : public NativeEvent, public INativeMessageBridge {
public:
    // The flag handed to the ads side's "init".
    struct AdmobStatus {
        static constexpr bool Release = false;
        static constexpr bool Debug = true;
    };
    static constexpr const char* kUtilClass = "com.morvo.plugin.Util";
    static constexpr const char* kAdmobClass = "com.morvo.plugin.AdmobManager";

    void Init();

    // INativeMessageBridge
    void MoreApp(const std::string& identifier) override;
    void ShowAppPage(const std::string& identifier) override;
    void BannerAd(const std::string& action) override;
    void InterstitialAd(const std::string& action, std::function<void()> onClosed) override;
    void RewardAd(const std::string& action, const std::string& type,
                  std::function<void(const std::string&)> callback) override;
    float GetBannerHeight() override;
    float GetBannerHeight(float unitHeight, float screenHeight) override;
    void OpenWebView(const std::string& url) override;
    void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                      float renewTime, bool isTest) override;
    int GetVersionCode() override;
    void ShowYoutube(const std::string& url) override;
    void OpenWebAppView(const std::string& url) override;
    void ShowIntroVideo() override;
    bool IsShowConsentForm() override { return _isShowConsentForm; }
    void GdprSetting() override;
    bool IsGdprSettingRequired() override;

    // Util operations the game does not use.
    std::string GetCountry();
    void ShowCompanyPage();
    void ShowAppPage();
    bool IsWifiConnected();
    void OpenSetting();

    // Messages from the native part (also registered by name).
    void ShowConsentForm(const std::string& msg);
    void OnInitAdmob(const std::string& msg);
    void OnSuccessAddBanner(const std::string& bannerHeight);
    void OnAdBannerOpen(const std::string& bannerHeight);
    void BannerHeight(const std::string& bannerHeight);
    void OnFailedAddBanner(const std::string& msg);
    void OnAdBannerClicked(const std::string& msg);
    void OnAdBannerClosed(const std::string& msg);
    void OpenInterstitial(const std::string& msg);
    void ClosedInterstitial(const std::string& msg);
    void RewardCallback(const std::string& result);
    void OnIntroVideoFinished(const std::string& msg);

    int bannerPixelHeight() const { return _bannerPixelHeight; }
    bool hasPendingInterstitial() const { return static_cast<bool>(_interstitialAdClosed); }

protected:
    void Awake() override;

private:
    void UtilInit();
    void AdmobInit();
    // The unit for a call: the configured one, or the network's test unit when none is set or
    // in a debug build.
    static std::string BannerUnit();
    static std::string InterstitialUnit();
    static std::string RewardUnit();

    int _bannerPixelHeight = 0;
    engine::java::AndroidJavaObject _mainActivity;
    engine::java::AndroidJavaObject _utilInstance;
    engine::java::AndroidJavaObject _admobManagerInstance;
    std::function<void()> _interstitialAdClosed;
    std::function<void(const std::string&)> _rewardAdCallback;
    bool _isShowConsentForm = false;
};

}  // namespace Morvo::Module::Native
