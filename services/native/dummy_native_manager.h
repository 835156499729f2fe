#pragma once
// The bridge where there is no native part (the desktop): logs each operation, answers ads at
// once and opens web views with the system's URL opener.
#include "services/native/native_event.h"
#include "services/native/native_message_bridge.h"

namespace Morvo::Module::Native {

class DummyNativeManager : public NativeEvent, public INativeMessageBridge {
public:
    void MoreApp(const std::string& identifier) override;
    void ShowAppPage(const std::string& identifier) override;
    void BannerAd(const std::string& action) override;
    void InterstitialAd(const std::string& action, std::function<void()> onClosed) override;
    void RewardAd(const std::string& action, const std::string& type,
                  std::function<void(const std::string&)> callback) override;
    float GetBannerHeight() override { return static_cast<float>(_bannerPixelHeight); }
    float GetBannerHeight(float, float) override { return static_cast<float>(_bannerPixelHeight); }
    void OpenWebView(const std::string& url) override;
    void SetLocalPush(const std::string& key, const std::string& title, const std::string& contents, float duration,
                      float renewTime, bool isTest) override;
    int GetVersionCode() override { return 0; }
    void ShowYoutube(const std::string& url) override;
    void OpenWebAppView(const std::string& url) override;
    void ShowIntroVideo() override;
    bool IsShowConsentForm() override { return false; }
    void GdprSetting() override {}
    bool IsGdprSettingRequired() override { return false; }

    void PopupApp(const std::string& identifier);

    // Seconds from ShowIntroVideo to the reported end, unless "native.intro_video_seconds" says.
    static constexpr double kIntroVideoSeconds = 3.0;

protected:
    void Awake() override;

private:
    engine::Routine CReportIntroVideoEnd(float seconds);
    int _bannerPixelHeight = 0;
};

}  // namespace Morvo::Module::Native
