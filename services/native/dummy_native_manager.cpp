#include "services/native/dummy_native_manager.h"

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
    if (onClosed) onClosed();
}

void DummyNativeManager::RewardAd(const std::string& action, const std::string& type,
                                  std::function<void(const std::string&)> callback) {
    Debug::Log("DummyNativeManager - RewardAd() " + action);
    if (callback) callback(type);
}

void DummyNativeManager::OpenWebView(const std::string& url) {
    Debug::Log("DummyNativeManager - OpenWebView() " + url);
    engine::Application::OpenURL(url);
}

void DummyNativeManager::SetLocalPush(const std::string&, const std::string&, const std::string&, float, float,
                                      bool) {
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

void DummyNativeManager::ShowIntroVideo() { Debug::Log("DummyNativeManager - ShowIntroVideo()"); }

}  // namespace Morvo::Module::Native
