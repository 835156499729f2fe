#pragma once
// What the game asks of the app's native part. NativeManager hands out the implementation:
// AndroidManager on a device, DummyNativeManager where there is no native part.
#include <functional>
#include <string>

namespace Morvo::Module::Native {

class INativeMessageBridge {
public:
    virtual ~INativeMessageBridge() = default;

    virtual void MoreApp(const std::string& identifier) = 0;
    virtual void ShowAppPage(const std::string& identifier) = 0;
    // "on" or "off".
    virtual void BannerAd(const std::string& action) = 0;
    virtual void InterstitialAd(const std::string& action, std::function<void()> onClosed) = 0;
    virtual void RewardAd(const std::string& action, const std::string& type,
                          std::function<void(const std::string&)> callback) = 0;
    // Banner height in world units, through the main camera and the screen.
    virtual float GetBannerHeight() = 0;
    virtual float GetBannerHeight(float unitHeight, float screenHeight) = 0;
    virtual void OpenWebView(const std::string& url) = 0;
    virtual void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents,
                              float duration, float renewTime, bool isTest) = 0;
    virtual int GetVersionCode() = 0;
    virtual void ShowYoutube(const std::string& url) = 0;
    virtual void OpenWebAppView(const std::string& url) = 0;
    virtual void ShowIntroVideo() = 0;
    virtual bool IsShowConsentForm() = 0;
    virtual void GdprSetting() = 0;
    virtual bool IsGdprSettingRequired() = 0;
};

}  // namespace Morvo::Module::Native
