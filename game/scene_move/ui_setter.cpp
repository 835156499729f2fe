/*
 * Moves the game to another scene behind a chosen screen effect, and builds the small tweens and
 * fades that screens share. A move first passes two gates, the hold counter and the scene
 * registry, and then either loads through callbacks of the screen effect extension or hands over
 * to the coroutines in Util. The tween builders are independent of the moves: they start from the
 * target's current state and return a sequence or tween the caller can keep or kill. Those
 * returning a sequence give back an empty one for a null target, so the result can still be used.
 */
#include "game/scene_move/ui_setter.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/scene_move/util.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "services/ads/admob_controller.h"

namespace Zaridar {

using engine::Vector3;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Sequence;
using engine::tween::Tween;
using engine::tween::Tweening;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::ScreenEffect::ScreenExtension;

namespace {

constexpr const char* kHub = "Zaridar05ContentSelect";
constexpr const char* kHome = "3.Home";

// Looked up at each use instead of being kept, since the callbacks below run later, some after a
// scene load. The result can be null and has to be checked.
ScreenExtension* X() { return ScreenEffectManager::Instance()->Extension.get(); }

// Passing false drops the tweens where they stand without completing them, unlike the
// KillAll(true) of the back button, so a killed tween does not fire its completion during a move.
void KillAllButFadeAnim() { Tweening::KillAll(false, {engine::tween::TweenId("FadeAnim")}); }

void ClearFadeOverlay() {
    if (auto* f = ScreenEffectManager::Instance()->Fade()) f->SetAlpha(0);
}

}  // namespace

void UISetter::OnMoveToScene(const std::string& sceneName, EffectType type, Callback end) {
    // A move refused here, or stopped by the scene check below, never runs `end`, so callers must
    // not rely on it for cleanup.
    if (movesHeld()) {
        engine::Debug::LogWarning("OnMoveToScene: the move to " + sceneName + " was refused; the scene is being left");
        return;
    }
    if (!engine::SceneManager::HasScene(sceneName)) {
        engine::Debug::LogError("OnMoveToScene: no scene named " + sceneName);
        return;
    }
    ScreenExtension* x = X();
    switch (type) {
        case EffectType::Fade:
            if (!x) return;
            // The first callback does the load and the second fades the overlay back out. Tweens
            // are killed inside the first one rather than up front, so the old scene keeps
            // animating while the screen turns white. The name is captured by value because the
            // reference parameter may be gone by then.
            x->FadeInWithWhite(
                [sceneName, end] {
                    KillAllButFadeAnim();
                    if (sceneName != kHome && sceneName == kHub) AdmobController::HideBannerAds();
                    engine::SceneManager::LoadScene(sceneName);
                    if (end) end();
                },
                [] {
                    if (auto* xx = X()) xx->FadeOut();
                });
            break;
        case EffectType::LoadingSkeleton:
            if (!x) return;
            // Running tweens are left alone on this route. The load sits in the first callback,
            // and the camera setup and the closing of the overlay in the second.
            x->ShowLoadingSkeleton([sceneName] { engine::SceneManager::LoadScene(sceneName); },
                                   [] {
                                       ScreenEffectManager::Instance()->SetCanvasCamera();
                                       // Closed here: the overlay blocks touches until it closes.
                                       if (auto* xx = X()) xx->HideLoadingSkeleton();
                                   });
            break;
        case EffectType::LoadingProgress: {
            KillAllButFadeAnim();
            if (auto* lp = ScreenEffectManager::Instance()->LoadingProgress(); lp && lp->slider) {
                // Brings the bar back to a known shape, filling from left to right and unscaled,
                // whatever an earlier use left on it.
                engine::ui::Slider* s = lp->slider.get();
                s->SetDirection(engine::ui::Slider::Direction::LeftToRight);
                if (s->fillRect()) s->fillRect()->SetLocalScale({1, 1, 1});
                if (s->handleRect()) s->handleRect()->SetLocalScale({1, 1, 1});
            }
            ClearFadeOverlay();
            Util::Instance()->LoadSceneAsyncWithProgress(sceneName, [end] {
                if (end) end();
            });
            break;
        }
        case EffectType::LoadingAnimation:
            KillAllButFadeAnim();
            ClearFadeOverlay();
            // The end callback runs once the new scene is up, as with the other loading screens.
            Util::Instance()->LoadSceneAsyncWithSprite(sceneName, std::move(end));
            break;
        // Any other effect type starts no move and does not run `end`.
        default: break;
    }
}

// Switches the whole game object that carries the component, not just the component itself.
void UISetter::SetActive(engine::Behaviour* target, bool active) {
    if (target) target->gameObject()->SetActive(active);
}
void UISetter::SetActive(engine::Renderer* target, bool active) {
    if (target) target->gameObject()->SetActive(active);
}
void UISetter::SetActive(engine::GameObject* target, bool active) {
    if (target) target->SetActive(active);
}

void UISetter::SetSprite(engine::GameObject* target, const engine::SpriteAtlas* atlas, const std::string& spriteName) {
    if (!target) return;
    // The sprite renderer wins when both components exist. With neither, the image overload
    // receives null and does nothing.
    if (auto* r = target->GetComponent<engine::SpriteRenderer>()) return SetSprite(r, atlas, spriteName);
    SetSprite(target->GetComponent<engine::ui::Image>(), atlas, spriteName);
}
void UISetter::SetSprite(engine::ui::Image* target, const engine::SpriteAtlas* atlas, const std::string& spriteName) {
    // A null atlas leaves the current sprite in place.
    if (target && atlas) target->SetSprite(atlas->GetSprite(spriteName));
}
void UISetter::SetSprite(engine::SpriteRenderer* target, const engine::SpriteAtlas* atlas,
                         const std::string& spriteName) {
    if (target && atlas) target->SetSprite(atlas->GetSprite(spriteName));
}

// Squashes x and y in opposite directions, then repeats it more weakly, settling at the base size
// after 0.28 s. A base of 2 by 2 goes to 2.2 by 1.8, back to 2 by 2, to 2.08 by 1.92 and back.
// With baseScaleOne the base is 1 whatever the current scale, so a replay started in mid-squash
// does not take the distorted size as its base.
Sequence UISetter::Tween_Jelly(engine::GameObject* target, bool baseScaleOne) {
    Sequence s = Tweening::NewSequence();
    if (!target) return s;
    engine::Transform* t = target->transform();
    const float bx = baseScaleOne ? 1 : t->localScale().x;
    const float by = baseScaleOne ? 1 : t->localScale().y;
    s.Append(engine::tween::Scale(t, Vector3(1.1f * bx, 0.9f * by, 0), 0.1f).SetEase(Ease::OutBack));
    s.Append(engine::tween::Scale(t, Vector3(bx, by, 0), 0.08f).SetEase(Ease::OutBack));
    s.Append(engine::tween::Scale(t, Vector3(1.04f * bx, 0.96f * by, 0), 0.06f).SetEase(Ease::OutBack));
    s.Append(engine::tween::Scale(t, Vector3(bx, by, 0), 0.04f).SetEase(Ease::OutBack));
    return s;
}

Sequence UISetter::Tween_CreateStar(engine::GameObject* target) {
    Sequence s = Tweening::NewSequence();
    if (!target) return s;
    engine::Transform* t = target->transform();
    // Read before the jump to 1.3 times the size, so the star shrinks back to its original scale
    // and not to the enlarged one.
    const Vector3 k = t->localScale();
    t->SetLocalScale(k * 1.3f);
    s.Append(engine::tween::Scale(t, Vector3(k.x, k.y, 0), 0.1f));
    s.Append(engine::tween::Scale(t, Vector3(k.x, k.y, 0), 0.02f));
    // The count is finite but very long: 99999 legs of 0.2 s are about five and a half hours. Do
    // not wait for this sequence to complete; kill it.
    s.Append(engine::tween::Scale(t, Vector3(1.1f * k.x, 1.1f * k.y, 0), 0.2f).SetLoops(99999, LoopType::Yoyo));
    return s;
}

// The same entrance as Tween_CreateStar with a 0.2 s pause in place of the endless pulse, so this
// one does complete, after 0.32 s.
Sequence UISetter::Tween_CreateStar_1(engine::GameObject* target) {
    Sequence s = Tweening::NewSequence();
    if (!target) return s;
    engine::Transform* t = target->transform();
    const Vector3 k = t->localScale();
    t->SetLocalScale(k * 1.3f);
    s.Append(engine::tween::Scale(t, Vector3(k.x, k.y, 0), 0.1f));
    s.Append(engine::tween::Scale(t, Vector3(k.x, k.y, 0), 0.02f));
    s.AppendInterval(0.2f);
    return s;
}

Tween UISetter::Tween_Timer_Warning(engine::Transform* t) {
    if (!t) return {};
    // Stops every tween on this transform first, such as a running normal swing, since two
    // rotations would fight over the same angle. Scale or move tweens on it go as well.
    Tweening::KillTarget(t);
    t->SetLocalEulerAngles({0, 0, -20});
    // One leg from -20 to 20 degrees takes 0.2 s and yoyo plays it back, so a full swing lasts 0.4
    // s and repeats until killed.
    return engine::tween::LocalRotate(t, {0, 0, 20}, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

Tween UISetter::Tween_Timer_Normal(engine::Transform* t) {
    if (!t) return {};
    // Starting at one extreme makes the yoyo swing symmetric around zero: -5 to 5 degrees in 0.25
    // s, then back.
    t->SetLocalEulerAngles({0, 0, -5});
    return engine::tween::LocalRotate(t, {0, 0, 5}, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

Tween UISetter::Tween_TouchGuide_Scale(engine::Transform* t) {
    if (!t) return {};
    // The target 1.1 is an absolute scale, not a factor: an object at scale 1 grows by a tenth,
    // while one at 2 would shrink. It runs until killed.
    return engine::tween::Scale(t, 1.1f, 0.2f).SetLoops(-1, LoopType::Yoyo);
}

namespace {
// Two yoyo loops are one way out and one way back, 0.4 s in all, so the transform ends at the
// scale it started from and the looping sequences built on this can restart without a jump.
Tween Pulse(engine::Transform* t) {
    return engine::tween::Scale(t, 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}
}  // namespace

Sequence UISetter::Tween_TouchGuide_Wait_Scale(engine::Transform* t, Callback onStart) {
    Sequence s = Tweening::NewSequence();
    if (!t) return s;
    // Placed in the sequence ahead of the pulse, so it runs as part of the sequence and not when
    // this method is called.
    if (onStart) s.AppendCallback(std::move(onStart));
    s.Append(Pulse(t));
    s.SetDelay(3).SetLoops(-1, LoopType::Restart);
    return s;
}

Sequence UISetter::Tween_TouchGuide_Wait_Rotate(engine::Transform* t) {
    Sequence s = Tweening::NewSequence();
    if (!t) return s;
    // Two rounds of 15 and -15 degrees take 0.4 s, and the return to zero below takes two loops of
    // 0.1 s. With the 3 s pause, one pass lasts 3.6 s.
    for (int i = 0; i < 2; ++i) {
        s.Append(engine::tween::LocalRotate(t, {0, 0, 15}, 0.1f));
        s.Append(engine::tween::LocalRotate(t, {0, 0, -15}, 0.1f));
    }
    s.Append(engine::tween::LocalRotate(t, {0, 0, 0}, 0.1f).SetLoops(2, LoopType::Restart));
    // The pause is part of the sequence itself, so it comes back on every loop.
    s.AppendInterval(3);
    s.SetLoops(-1, LoopType::Restart);
    return s;
}

Sequence UISetter::Wave(const std::vector<engine::Transform*>& ts, Callback onStart) {
    Sequence s = Tweening::NewSequence();
    if (onStart) s.AppendCallback(std::move(onStart));
    // Start times depend on the index, not on the previous pulse, so neighbours overlap: four
    // transforms start at 0, 0.1, 0.2 and 0.3 s and the last ends at 0.7 s. A null entry is
    // skipped but keeps its slot, leaving a gap in the wave.
    for (size_t i = 0; i < ts.size(); ++i)
        if (ts[i]) s.Insert(0.1f * static_cast<float>(i), Pulse(ts[i]));
    s.SetDelay(3).SetLoops(-1, LoopType::Restart);
    return s;
}

Sequence UISetter::Tween_TouchGuide_Wait_Scale_Wave(const std::vector<engine::Transform*>& ts) { return Wave(ts, {}); }

Sequence UISetter::Tween_TouchGuide_Wait_Scale_Wave(engine::Transform* parent, Callback onStart) {
    std::vector<engine::Transform*> ts;
    if (parent)
        for (int i = 0; i < parent->childCount(); ++i) ts.push_back(parent->GetChild(i));
    return Wave(ts, std::move(onStart));
}

void UISetter::StarGetEffect(engine::Transform* t, Vector3 endPos, float duration, bool localPosition,
                             bool absoluteScale, Callback end) {
    if (!t) return;
    // The absolute form always ends at 0.08; the other shrinks to four fifths of the current
    // scale, for example 0.5 to 0.4.
    const Vector3 scale = absoluteScale ? Vector3(0.08f, 0.08f, 0.08f) : t->localScale() * 0.8f;
    // Picks at random which axis eases out while the other moves linearly. The uneven speeds bend
    // the path, so stars flying to the same point do not all follow the same line.
    const bool xSine = engine::Random::Range(0, 2) == 0;
    Sequence s = Tweening::NewSequence();
    s.Append(engine::tween::Scale(t, scale, duration).SetEase(Ease::Linear));
    Tween mx =
        localPosition ? engine::tween::LocalMoveX(t, endPos.x, duration) : engine::tween::MoveX(t, endPos.x, duration);
    Tween my =
        localPosition ? engine::tween::LocalMoveY(t, endPos.y, duration) : engine::tween::MoveY(t, endPos.y, duration);
    s.Join(mx.SetEase(xSine ? Ease::OutSine : Ease::Linear));
    s.Join(my.SetEase(xSine ? Ease::Linear : Ease::OutSine));
    // The callback runs only if the transform still exists when the flight ends, so `end` may be
    // skipped.
    engine::Ref<engine::Transform> ref(t);
    s.OnComplete([ref, end = std::move(end)] {
        if (ref && end) end();
    });
}

Sequence UISetter::Tween_RectTransformShake(engine::ui::RectTransform* rt) {
    Sequence s = Tweening::NewSequence();
    if (!rt) return s;
    // Read once and used for absolute targets, so the shake ends exactly where it began. The outer
    // legs cover 10 units in 0.05 s and the middle ones 20 in 0.1 s, which keeps the speed
    // constant. Starting another shake before this one ends would take a shifted x as the new
    // centre.
    const float x = rt->anchoredPosition().x;
    s.Append(engine::tween::AnchorPosX(rt, x - 10, 0.05f).SetEase(Ease::Linear));
    s.Append(engine::tween::AnchorPosX(rt, x + 10, 0.1f).SetEase(Ease::Linear));
    s.Append(engine::tween::AnchorPosX(rt, x - 10, 0.1f).SetEase(Ease::Linear));
    s.Append(engine::tween::AnchorPosX(rt, x, 0.05f).SetEase(Ease::Linear));
    return s;
}

// The targets are absolute, so after 0.4 s the transform is at scale 1 whatever it had before.
Sequence UISetter::Tween_Scale(engine::Transform* t) {
    Sequence s = Tweening::NewSequence();
    if (!t) return s;
    s.Append(engine::tween::Scale(t, 0.8f, 0.1f).SetEase(Ease::Linear));
    s.Append(engine::tween::Scale(t, 1.2f, 0.2f).SetEase(Ease::Linear));
    s.Append(engine::tween::Scale(t, 1.0f, 0.1f).SetEase(Ease::Linear));
    return s;
}

void UISetter::FadeInWith(engine::Color color, Callback end) {
    ScreenEffectManager* m = ScreenEffectManager::Instance();
    auto* fade = m->Fade();
    // Without an overlay the callback still runs, at once, so callers can put their next step in
    // it.
    if (!fade) {
        if (end) end();
        return;
    }
    // Here true turns the touch block on, and the completion callback turns it off again.
    m->SetTouchable(true);
    fade->SetColor(color);
    engine::Ref<ScreenEffectManager> mr(m);
    // The order matters: `end` runs while the screen is still fully covered, so what it changes is
    // hidden until the fade out begins. The manager is held through a Ref and checked, since it
    // may be gone when the fade completes.
    fade->Change(1, 0.8f, Ease::Linear, [mr, end = std::move(end)] {
        if (mr) mr->SetTouchable(false);
        if (end) end();
        if (auto* x = X()) x->FadeOut();
    });
}

void UISetter::FadeInWithWhite(Callback end) { FadeInWith(engine::Color::white(), std::move(end)); }
void UISetter::FadeInWithBlack(Callback end) { FadeInWith(engine::Color::black(), std::move(end)); }

}  // namespace Zaridar
