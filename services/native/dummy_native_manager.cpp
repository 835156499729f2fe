/*
 * Stands in for the native part by logging each operation and giving the answers that callers wait
 * for. Ad callbacks run inside the call itself, while the end of the intro video is reported later
 * from a coroutine through introVideoEvent, the same event the Android bridge fires. Web views are
 * the one operation that opens something, and only after a link check.
 */
#include "services/native/dummy_native_manager.h"

#include "engine/platform/system_browser.h"
#include "engine/storage/settings.h"

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace Morvo::Module::Native {

using engine::Debug;

void DummyNativeManager::Awake() {
    Debug::Log("DummyNativeManager Awake()");
    Debug::Log("DummyNativeManager Init()");
}

void DummyNativeManager::MoreApp(const std::string& identifier) {
    Debug::Log("DummyNativeManager - MoreApp() " + identifier);
}

void DummyNativeManager::ShowAppPage(const std::string& identifier) {
    Debug::Log("DummyNativeManager - ShowAppPage() " + identifier);
}

void DummyNativeManager::BannerAd(const std::string& action) {
    Debug::Log("DummyNativeManager - BannerAd() " + action);
}

void DummyNativeManager::InterstitialAd(const std::string& action, std::function<void()> onClosed) {
    Debug::Log("DummyNativeManager - InterstitialAd() " + action);
    // Runs before InterstitialAd returns and for any action, so the caller's state must be ready
    // before it makes the call.
    if (onClosed) onClosed();
}

void DummyNativeManager::RewardAd(const std::string& action, const std::string& type,
                                  std::function<void(const std::string&)> callback) {
    Debug::Log("DummyNativeManager - RewardAd() " + action);
    // The requested type is handed back as the result, also before the call returns.
    if (callback) callback(type);
}

void DummyNativeManager::OpenWebView(const std::string& url) {
    Debug::Log("DummyNativeManager - OpenWebView() " + url);
    // The web view stands in for a browser: web pages only, no store or other schemes.
    if (!engine::platform::IsOpenableLink(url, false)) {
        Debug::LogWarning("DummyNativeManager - OpenWebView() refused: " + url);
        return;
    }
    engine::Application::OpenURL(url);
}

void DummyNativeManager::SetLocalPush(const std::string&, const std::string&, const std::string&, float, float, bool) {
    Debug::Log("DummyNativeManager - SetLocalPush()");
}

void DummyNativeManager::ShowYoutube(const std::string& url) {
    Debug::Log("DummyNativeManager - ShowYoutube(" + url + ")");
}

void DummyNativeManager::OpenWebAppView(const std::string& url) {
    Debug::Log("DummyNativeManager - OpenWebAppView(" + url + ")");
}

void DummyNativeManager::PopupApp(const std::string& identifier) {
    Debug::Log("DummyNativeManager - PopupApp(" + identifier + ")");
}

void DummyNativeManager::ShowIntroVideo() {
    Debug::Log("DummyNativeManager - ShowIntroVideo()");
    // No video player here: the end is reported after the video's length, as the native part
    // would. A negative length never reports.
    double seconds = engine::Settings::GetDouble("native.intro_video_seconds", kIntroVideoSeconds);
    // A length of 0 passes this check and still goes through the coroutine, so the end is reported
    // by the same path as for a longer video.
    if (seconds < 0) return;
    StartCoroutine(CReportIntroVideoEnd(static_cast<float>(seconds)));
}

// Waiting in a coroutine lets ShowIntroVideo return without blocking for the video's length;
// subscribers are told once the wait is over.
engine::Routine DummyNativeManager::CReportIntroVideoEnd(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    Debug::Log("DummyNativeManager - intro video ended");
    introVideoEvent.Invoke();
}

}  // namespace Morvo::Module::Native
