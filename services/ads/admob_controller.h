#pragma once
// Decides whether an ad may be shown: the server's ad switches and interval from the last init
// answer, and the time the last interstitial closed, kept in the stored preferences.
#include <functional>
#include <string>

class AdmobController {
public:
    static constexpr const char* LAST_INTERSTITIAL_TIME = "last_interstitial_time";

    // Shows an interstitial when the gate is open and calls onEnded once it has closed;
    // otherwise calls onEnded at once. onEnded may be empty.
    static void ShowInterstitialAds(std::function<void()> onEnded);
    static void ShowBannerAds();
    static void HideBannerAds();
    // No gate: only the bridge's demo asks for rewarded ads.
    static void ShowRewardAds(const std::string& type, std::function<void(const std::string&)> onEnded);

    static bool UseAdmobInterstitial();
    static bool UseAdmobBanner();
};
