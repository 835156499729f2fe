/*
 * Leaves the logo on whichever comes first, the native end report or the fallback timer. Both
 * paths end in OnIntroVideoFinish, where one flag lets only the first through. The listener is
 * held from OnEnable to OnDisable, so it is in place before Start asks for the video.
 */
#include "shell/logo/logo_scene.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_event.h"
#include "services/native/native_manager.h"

namespace Morvo::Module::CommonScene {

using Native::NativeManager;

void LogoScene::OnEnable() {
    engine::Ref<LogoScene> self(this);
    _listener = NativeManager::NativeEvent()->AddIntroVideoListener([self] {
        if (self) self->OnIntroVideoFinish();
    });
}

void LogoScene::OnDisable() {
    if (_listener < 0) return;
    if (auto* ev = NativeManager::NativeEvent()) ev->RemoveIntroVideoListener(_listener);
    _listener = -1;
}

void LogoScene::Start() {
    AnalyticsManager::Instance()->Init();
    NativeManager::NativeBridge()->ShowIntroVideo();
    // Zero or a negative value turns the timer off, leaving the end report as the only way on.
    if (fallbackSeconds > 0) StartCoroutine(CFallback());
}

engine::Routine LogoScene::CFallback() {
    co_await engine::WaitForSecondsRealtime{fallbackSeconds};
    // With the default 10 s, a video that ended at 4 s has set the flag, so the timer wakes and
    // does nothing.
    if (_finished) co_return;
    engine::Debug::LogWarning("LogoScene: no intro video end after " + std::to_string(fallbackSeconds) +
                              " s; moving on");
    OnIntroVideoFinish();
}

void LogoScene::OnIntroVideoFinish() {
    // One move only: a late end report after the fallback (or a second report) does nothing.
    if (_finished) return;
    _finished = true;
    engine::SceneManager::LoadScene(nextScene);
    AnalyticsManager::Instance()->GameEntry("morvo_logo");
}

}  // namespace Morvo::Module::CommonScene
