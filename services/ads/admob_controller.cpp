/*
 * Gates interstitials and banners on the server's switches, then passes the request to the native
 * bridge. An interstitial must also wait out an interval counted from a stored time, which its own
 * completion callback rewrites. With no server manager or no init answer, both switches count as
 * off.
 */
#include "services/ads/admob_controller.h"

#include <charconv>
#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

using Morvo::Module::Native::NativeManager;
using Morvo::Module::Server::ServerManager;

namespace {

// The pointer leads into the current init answer, so use it at once and do not keep it.
const Morvo::Module::Server::UseAdmob* Switches() {
    if (!ServerManager::Exist()) return nullptr;
    auto& init = ServerManager::Instance()->initResponse;
    if (!init) return nullptr;
    return &init->data.init.use_admob;
}

// The stored close time; nothing when absent, empty or unreadable (which opens the gate).
bool LastInterstitialTime(int64_t& out) {
    const std::string text = engine::PlayerPrefs::GetString(AdmobController::LAST_INTERSTITIAL_TIME, "");
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be a number: "1700x" parses as 1700 but stops before the end, so it is
    // rejected.
    if (ec != std::errc() || ptr != end) {
        engine::Debug::LogError(std::string(AdmobController::LAST_INTERSTITIAL_TIME) +
                                " is not a number, taken as empty: " + text);
        return false;
    }
    return true;
}

}  // namespace

bool AdmobController::UseAdmobInterstitial() {
    auto* s = Switches();
    return s && s->interstitial == 1;
}

bool AdmobController::UseAdmobBanner() {
    auto* s = Switches();
    return s && s->banner == 1;
}

void AdmobController::ShowInterstitialAds(std::function<void()> onEnded) {
    if (!UseAdmobInterstitial()) {
        if (onEnded) onEnded();
        return;
    }
    // Needs no null checks, because UseAdmobInterstitial returned true only after finding the
    // manager and its init answer.
    const int64_t interval = ServerManager::Instance()->initResponse->data.init.admob_interval;
    int64_t last = 0;
    // Both times are in milliseconds. With an interval of 60000 and a last close at 1000000, the
    // gate is shut at 1059999 and opens at 1060000. Without a stored time the comparison is
    // skipped.
    const bool open = !LastInterstitialTime(last) || engine::Clock::NowUnixMs() - last >= interval;
    if (!open) {
        if (onEnded) onEnded();
        return;
    }
    NativeManager::NativeBridge()->InterstitialAd("on", [onEnded = std::move(onEnded)] {
        // The interval runs from the close, so a long ad does not shorten the next wait.
        engine::PlayerPrefs::SetString(LAST_INTERSTITIAL_TIME, std::to_string(engine::Clock::NowUnixMs()));
        // Called after the time is stored, so a callback that asks for another interstitial
        // already meets the new wait.
        if (onEnded) onEnded();
    });
}

void AdmobController::ShowBannerAds() {
    if (UseAdmobBanner()) NativeManager::NativeBridge()->BannerAd("on");
}

void AdmobController::HideBannerAds() {
    if (UseAdmobBanner()) NativeManager::NativeBridge()->BannerAd("off");
}

void AdmobController::ShowRewardAds(const std::string& type, std::function<void(const std::string&)> onEnded) {
    NativeManager::NativeBridge()->RewardAd("on", type, std::move(onEnded));
}
