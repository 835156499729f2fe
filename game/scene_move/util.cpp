/*
 * Loads scenes asynchronously behind a progress bar or a loading sprite, and offers small helpers
 * for delays, connectivity, random picks and coordinates. The public load methods only start
 * coroutines; these show the loading screen, poll the load operation each frame, hide the screen
 * again and then call the caller's callback. That callback runs only after a load that really
 * started, while the loading screen is taken down in either case.
 */
#include "game/scene_move/util.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_base.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/screen_effect/screen_effect_manager.h"

namespace Zaridar {

using engine::Debug;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::ScreenEffect::ScreenExtension;

namespace {

ScreenExtension* X() { return ScreenEffectManager::Instance()->Extension.get(); }

// A slider filled in steps of 0.025 reaches its half in 20 steps despite float rounding.
constexpr float kHalf = 0.5f - 1e-4f;

}  // namespace

void Util::LoadSceneAsyncWithProgress(const std::string& sceneName, Callback done) {
    Debug::Log("LoadSceneAsync : " + sceneName);
    StartCoroutine(CLoadSceneAsyncWithProgress(sceneName, std::move(done)));
}

// The name and callback are taken by value because the coroutine outlives the call that started
// it; a reference would dangle after the first co_await.
engine::Routine Util::CLoadSceneAsyncWithProgress(std::string sceneName, Callback done) {
    co_await engine::NextFrame{};
    engine::Ref<engine::ui::Slider> slider;
    if (ScreenExtension* x = X()) slider = engine::Ref<engine::ui::Slider>(x->ShowLoadingProgress(false, 10, 0.05f));
    // Fills the first half on a timer before the load begins, so the bar moves even when loading
    // is quick. The Ref is tested on each pass because the slider may be destroyed between two
    // waits.
    while (slider && slider->value() < kHalf) {
        slider->SetValue(slider->value() + 0.025f);
        co_await engine::WaitForSeconds{0.01f};
    }
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        // A bad name must not leave the progress screen up.
        if (ScreenExtension* x = X()) x->HideLoadingProgress(0);
        co_return;
    }
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        const float p = op->progress();
        // Progress below the half already shown is ignored so the bar never runs backwards: 0.3
        // leaves it at 0.5, and 0.7 moves it to 0.7.
        if (p > 0.5f && slider) slider->SetValue(p);
        // From 0.9 on the scene counts as loaded: activation, held back until now, is allowed and
        // the bar jumps to full.
        if (p >= 0.9f) {
            op->allowSceneActivation = true;
            if (slider) slider->SetValue(1);
        }
        co_await engine::NextFrame{};
    }
    // Leaves the full bar visible for a moment, then hides the screen before the callback runs.
    DelayCallback(0.2f, [done = std::move(done)] {
        if (ScreenExtension* x = X()) x->HideLoadingProgress(0);
        if (done) done();
    });
}

void Util::LoadSceneAsyncWithSprite(const std::string& sceneName, Callback done) {
    StartCoroutine(CLoadSceneAsyncWithSprite(sceneName, std::move(done)));
}

engine::Routine Util::CLoadSceneAsyncWithSprite(std::string sceneName, Callback done) {
    if (ScreenExtension* x = X()) x->ShowLoadingSprite(5, true);
    // Keeps the sprite up for at least a second even if the scene loads faster. The hiding is done
    // by CLoadSceneAsync, which this hands over to.
    co_await engine::WaitForSeconds{1};
    LoadSceneAsync(sceneName, std::move(done));
}

void Util::LoadSceneAsync(const std::string& sceneName, Callback done) {
    StartCoroutine(CLoadSceneAsync(sceneName, std::move(done)));
}

engine::Routine Util::CLoadSceneAsync(std::string sceneName, Callback done) {
    co_await engine::NextFrame{};
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    while (op && !op->isDone()) co_await engine::NextFrame{};
    // Hidden on failure too, so a bad name never leaves the touch block up.
    if (ScreenExtension* x = X()) x->HideLoadingSprite(0);
    if (!op) co_return;
    if (done) done();
}

// Reads only the reachability state the engine reports; no request is sent, so true does not prove
// that a server answers.
bool Util::IsInternetConnect() const {
    return engine::Application::internetReachability != engine::NetworkReachability::NotReachable;
}

void Util::InternetErrorPopup() {
    auto* loc = Morvo::Module::Localize::LocalizeResourceManager::Instance();
    const std::string title = loc->GetDefaultStringByKey("internet_error");
    const std::string button = loc->GetDefaultStringByKey("confirm");
    auto* popups = Morvo::Module::Popup::PopupManager::Instance()->Extension();
    Morvo::Module::Popup::PopupBase* popup =
        popups ? popups->CreateInternetExceptionOrNull(
                     title, button, [](Morvo::Module::Popup::PopupBase*) { engine::Application::Quit(); }, -1, false)
               : nullptr;
    if (!popup) {
        Debug::LogError("InternetErrorPopup: the popup could not be made");
        return;
    }
    // With the exit button hidden, the confirm button, which quits the application, is the choice
    // left to the player.
    popup->SetActiveExitButton(false);
}

// Runs as a coroutine on this object and not as a tween, so killing or completing tweens does not
// touch the delay.
engine::Coroutine Util::DelayCallback(float delay, Callback cb) { return StartCoroutine(CDelay(delay, std::move(cb))); }

engine::Routine Util::CDelay(float delay, Callback cb) {
    co_await engine::WaitForSeconds{delay};
    if (cb) cb();
}

// Returns distinct values from min up to but not including max, in random order. Asking for 5
// values with min 1 and max 4 gives a span of 3, so the result holds 1, 2 and 3 in some order.
std::vector<int> Util::GetRandomArray(int lenth, int min, int max) {
    // Widened before subtracting, since the distance between two ints can overflow an int.
    const long long span = static_cast<long long>(max) - min;
    // The cap is essential: the loop below redraws duplicates, so asking for more values than
    // exist would never end.
    const long long n = std::min<long long>(lenth, span);
    if (n <= 0) {
        if (n < 0)
            Debug::LogError(fmt::format("GetRandomArray: no values for lenth {0}, min {1}, max {2}", lenth, min, max));
        return {};
    }
    std::vector<int> out;
    out.reserve(static_cast<size_t>(n));
    while (static_cast<long long>(out.size()) < n) {
        const int v = engine::Random::Range(min, max);
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

engine::Vector3 Util::ScreenPointToWorldPointInRectangle(const engine::ui::RectTransform* targetRect,
                                                         const engine::ui::Canvas* targetCanvas) const {
    if (!targetRect || !targetCanvas) return {};
    const engine::Camera* cam = targetCanvas->worldCamera();
    // Projects the rect's position to the screen and back onto the rect's own plane. A null
    // argument or a missed plane yields the zero vector, which callers cannot tell from a real hit
    // at the origin.
    const engine::Vector2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, targetRect->position());
    engine::Vector3 world;
    if (engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(targetRect, screen, cam, world))
        return world;
    return {};
}

engine::Vector2 Util::WorldPointToScreenPoint(engine::Vector3 targetPosition,
                                              const engine::ui::Canvas* targetCanvas) const {
    if (!targetCanvas || !targetCanvas->worldCamera()) {
        Debug::LogError("WorldPointToScreenPoint: the canvas has no camera");
        return {};
    }
    const engine::Vector3 vp = targetCanvas->worldCamera()->WorldToViewportPoint(targetPosition);
    const engine::Rect r = engine::ui::RectTransform::Of(targetCanvas)->rect();
    // Scales the viewport position to the canvas size and shifts the origin to 0.92 of it on both
    // axes: on a canvas 1000 wide, a viewport x of 0.5 gives 500 - 920 = -420.
    return {vp.x * r.width - 0.92f * r.width, vp.y * r.height - 0.92f * r.height};
}

bool Util::IsContains(const engine::BoxCollider2D* coll, engine::Vector3 pos) const {
    if (!coll) return false;
    const engine::Bounds b = coll->bounds();
    if (b.Contains(pos)) return true;
    // Repeats the test on x and y alone, so a point at another depth still counts: with centre 0
    // and extents 1, the point (0.5, 0.5, -10) is inside. Points exactly on an edge fail this
    // second test.
    return pos.x > b.center.x - b.extents.x && pos.x < b.center.x + b.extents.x && pos.y > b.center.y - b.extents.y &&
           pos.y < b.center.y + b.extents.y;
}

}  // namespace Zaridar
