/*
 * Runs the pop-in and pop-out of a panel together with the fade of the dimmed background behind
 * it. OpenPopup records the panel's index in popupIndex, and ClosePopup later reads it to know
 * what to shrink. Objects are switched on before their opening tween and switched off only in the
 * callback of their closing one, so both movements stay visible to the end.
 */
#include "game/widgets/game_popup_manager.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Debug;
using engine::GameObject;
using engine::tween::Ease;
using engine::tween::Tweening;
using Top::Common::TidlowCommon;

namespace {
// Shared by the fades, the scalings and the delayed call, so background and panel finish together.
constexpr float kTime = 0.5f;
constexpr float kDim = 0.5f;
}  // namespace

// The range is tested before the cast and the lookup, so a negative index never reaches the
// vector. An empty slot counts as missing too.
GameObject* GamePopupManager::Panel(int index, const char* op) const {
    if (index < 0 || static_cast<size_t>(index) >= popups.size() || !popups[static_cast<size_t>(index)]) {
        Debug::LogError(std::string("GamePopupManager.") + op + ": no panel " + std::to_string(index));
        return nullptr;
    }
    return popups[static_cast<size_t>(index)].get();
}

GameObject* GamePopupManager::GetPopup(int index) const { return Panel(index, "GetPopup"); }

// A missing panel returns before popupIndex and the background are touched, so a failed open
// changes nothing on screen; `act` is not run then.
engine::Completion GamePopupManager::OpenPopup(int index, Callback act) {
    GameObject* panel = Panel(index, "OpenPopup");
    if (!panel) return engine::Completion::Done(engine::Outcome::Killed);
    popupIndex = index;
    if (background) {
        // A close still fading out must not hide the background of this open.
        Tweening::KillTarget(background.get(), false);
        background->gameObject()->SetActive(true);
        // Every open fades from clear, whatever alpha the last close left: 0 to 0.5 in half a
        // second.
        background->SetAlpha(0);
        engine::tween::Fade(background.get(), kDim, kTime).SetEase(Ease::Linear);
    }
    engine::Transform* tr = panel->transform();
    // Nor may a pending shrink of this same panel put it away after it has opened again.
    Tweening::KillTarget(tr, false);
    panel->SetActive(true);
    TidlowCommon::PlaySound("popup_open");
    tr->SetLocalScale({0, 0, 0});
    auto t = engine::tween::Scale(tr, 1.0f, kTime).SetEase(Ease::OutBack);
    if (act) t.OnComplete(std::move(act));
    return t.Completion();
}

engine::Completion GamePopupManager::ClosePopup(Callback act) {
    TidlowCommon::PlaySound("popup_close");
    if (background) {
        engine::Ref<engine::SpriteRenderer> bg = background;
        engine::tween::Fade(bg.get(), 0, kTime).SetEase(Ease::Linear).OnComplete([bg] {
            if (bg) bg->gameObject()->SetActive(false);
        });
    }
    // A negative index skips Panel, so closing before the first open logs a warning and not an
    // error.
    GameObject* panel = popupIndex >= 0 ? Panel(popupIndex, "ClosePopup") : nullptr;
    if (!panel) {
        if (popupIndex < 0) Debug::LogWarning("GamePopupManager.ClosePopup: no panel was opened");
        // With no panel there is no tween to wait for, so a delayed call of the same length runs
        // `act` and then completes the source.
        engine::CompletionSource done;
        Tweening::DelayedCall(
            kTime,
            [done, act = std::move(act)] {
                if (act) act();
                done.Complete();
            },
            false);
        return done.completion();
    }
    engine::Ref<GameObject> ref(panel);
    engine::Transform* tr = panel->transform();
    tr->SetLocalScale({1, 1, 1});
    // The panel that shrank is the one put away, even when another was opened meanwhile.
    return engine::tween::Scale(tr, 0.0f, kTime)
        .SetEase(Ease::InBack)
        .OnComplete([ref, act = std::move(act)] {
            // Hidden before `act` runs, so an `act` that opens this same panel again does not have
            // it switched off afterwards.
            if (ref) ref->SetActive(false);
            if (act) act();
        })
        .Completion();
}

}  // namespace Zaridar
