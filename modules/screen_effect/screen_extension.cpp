/*
 * Carries out the effects callers ask for, using the overlays of ScreenEffectManager. A show or
 * fade turns the touch block on and starts its overlay; the end of the fade, or the matching hide,
 * turns the block off again. Fades and loading overlays share a single slot for a scene-loaded
 * callback: the next scene load empties and runs it, and a newer effect replaces whatever still
 * waits there. End callbacks are separate and run when an animation is over, whether or not a
 * scene was loaded.
 */
#include "modules/screen_effect/screen_extension.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "modules/screen_effect/loading_frames.h"
#include "modules/screen_effect/screen_effect_manager.h"

namespace Morvo::Module::ScreenEffect {

using engine::Color;
using engine::Debug;
using engine::Ref;
using engine::tween::Tweening;

namespace {

ScreenEffectManager* M() { return ScreenEffectManager::Instance(); }

}  // namespace

void ScreenExtension::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    Ref<ScreenExtension> self(this);
    sceneLoadedListener_ = engine::SceneManager::sceneLoaded.AddListener([self](engine::Scene&, engine::LoadSceneMode) {
        // The handle is tested at each load, so a call that comes after this object is gone does
        // nothing.
        if (self) self->OnSceneLoaded();
    });
}

void ScreenExtension::OnDestroy() { engine::SceneManager::sceneLoaded.RemoveListener(sceneLoadedListener_); }

void ScreenExtension::OnSceneLoaded() {
    // Emptied before it runs, so a callback it stores itself waits for the next load.
    Callback cb = std::move(_onSceneLoaded);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly; otherwise the old callback might run again at the next load.
    _onSceneLoaded = nullptr;
    if (cb) cb();
}

void ScreenExtension::SetCharNameProvider(std::function<std::string()> provider) {
    charNameProvider_ = std::move(provider);
}

std::string ScreenExtension::SelectedCharName() {
    // The provider is asked at each call, so a change of character takes effect at the next show.
    // With no provider the default name is used without a warning; an empty answer gives the same
    // name with one.
    std::string name = charNameProvider_ ? charNameProvider_() : std::string("tavi");
    if (name.empty()) {
        Debug::LogWarning("ScreenExtension: no selected character name; the first character's frames are used");
        name = "tavi";
    }
    // The name becomes part of the frame path in lower case. The parameter is an unsigned char
    // because std::tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// ---- fades ----

engine::Completion ScreenExtension::RunFade(const char* logLine, const Color* color, bool startOpaque, float target,
                                            float duration, Callback endCallback, Callback onSceneLoaded) {
    Debug::Log(logLine);
    // Replaces a callback that is still waiting, even with an empty one: a plain FadeOut() drops
    // what an earlier effect had stored.
    _onSceneLoaded = std::move(onSceneLoaded);
    ScreenEffectManager* m = M();
    m->SetTouchable(true);
    ScreenEffect::Fade* fade = m->Fade();
    // With no overlay the fade counts as finished: touches are freed and the end callback runs at
    // once, so a caller that loads its scene from that callback still moves on.
    if (!fade) {
        m->SetTouchable(false);
        if (endCallback) endCallback();
        return engine::Completion::Done(engine::Outcome::Completed);
    }
    // A null colour keeps the present one, so FadeOut after FadeInWithWhite uncovers the scene
    // from white.
    if (color) fade->SetColor(*color);
    // A fade-out has to begin from a full cover, whatever alpha the last effect left behind.
    if (startOpaque) fade->SetAlpha(1);
    Ref<ScreenEffectManager> mr(m);
    return fade->Change(target, duration, engine::tween::Ease::Linear, [mr, end = std::move(endCallback)] {
        // Touches are freed before the end callback. That callback may start another effect, which
        // turns the block on again; in the other order this line would switch off the new effect's
        // block.
        if (mr) mr->SetTouchable(false);
        if (end) end();
    });
}

engine::Completion ScreenExtension::FadeInWithBlack(Callback endCallback, Callback onSceneLoaded) {
    const Color black = Color::black();
    // Goes to alpha 1 with a duration of 3, while the white fade-in and the fade-outs take 1.
    return RunFade("called FadeInWithBlack", &black, false, 1, 3, std::move(endCallback), std::move(onSceneLoaded));
}

engine::Completion ScreenExtension::FadeInWithWhite(Callback endCallback, Callback onSceneLoaded) {
    const Color white = Color::white();
    return RunFade("called FadeInWithWhite", &white, false, 1, 1, std::move(endCallback), std::move(onSceneLoaded));
}

engine::Completion ScreenExtension::FadeOut(Callback endCallback, Callback onSceneLoaded) {
    return RunFade("called FadeOut", nullptr, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

engine::Completion ScreenExtension::FadeOutWithWhite(Callback endCallback, Callback onSceneLoaded) {
    const Color white = Color::white();
    return RunFade("called FadeOut", &white, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

engine::Completion ScreenExtension::FadeOutWithBlack(Callback endCallback, Callback onSceneLoaded) {
    const Color black = Color::black();
    return RunFade("called FadeOut", &black, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

// ---- focus ----

void ScreenExtension::FocusStart(const char* logLine, engine::Vector2 focusPosition, float size,
                                 const std::shared_ptr<engine::Texture2D>& maskTexture) {
    // First half of both focus moves: puts the overlay in view at the pointer with its starting
    // size. RunFocusIn or RunFocusOut then animates the size from there.
    Debug::Log(logLine);
    ScreenEffectManager* m = M();
    m->SetTouchable(true);
    ScreenEffect::Focus* f = m->Focus();
    if (!f) return;
    f->SetAlpah(1);
    f->SetPosition(focusPosition);
    f->SetSize(size);
    // With no texture given, the mask of the previous focus move stays in use.
    if (maskTexture) f->SetTexture2D(maskTexture);
}

void ScreenExtension::RunFocusIn(float duration, Callback endCallback) {
    ScreenEffect::Focus* f = M()->Focus();
    // As with the fades, a missing overlay must not hold the caller up, so the end callback runs
    // at once.
    if (!f) {
        if (endCallback) endCallback();
        return;
    }
    // Shrinks the spotlight from the 2.5 that FocusStart has set down to 0.
    f->Change(0, duration, [end = std::move(endCallback)] {
        Debug::Log("end");
        if (end) end();
    });
}

void ScreenExtension::RunFocusOut(float duration, Callback endCallback) {
    ScreenEffect::Focus* f = M()->Focus();
    if (!f) {
        if (endCallback) endCallback();
        return;
    }
    Ref<ScreenEffectManager> mr(M());
    f->Change(2.5f, duration, [mr, end = std::move(endCallback)] {
        if (mr)
            if (auto* fade = mr->Fade()) fade->SetColor(Color::white());
        if (end) end();
    });
}

void ScreenExtension::FocusIn(engine::Vector2 focusPosition, float duration, const engine::AnimationCurve& easeType,
                              std::shared_ptr<engine::Texture2D> maskTexture, Callback endCallback) {
    FocusStart("called FocusIn", focusPosition, 2.5f, maskTexture);
    // The ease is set before RunFocusIn starts the change, so that it can apply to this move.
    if (auto* f = M()->Focus()) f->SetEase(easeType);
    RunFocusIn(duration, std::move(endCallback));
}

void ScreenExtension::FocusIn(engine::Vector2 focusPosition, float duration, engine::tween::Ease easeType,
                              std::shared_ptr<engine::Texture2D> maskTexture, Callback endCallback) {
    FocusStart("called FocusIn", focusPosition, 2.5f, maskTexture);
    if (auto* f = M()->Focus()) f->SetEase(easeType);
    RunFocusIn(duration, std::move(endCallback));
}

void ScreenExtension::FocusOut(engine::Vector2 focusPosition, float duration, const engine::AnimationCurve&,
                               std::shared_ptr<engine::Texture2D> maskTexture, Callback endCallback) {
    FocusStart("called FocusOut", focusPosition, 0, maskTexture);
    RunFocusOut(duration, std::move(endCallback));
}

void ScreenExtension::FocusOut(engine::Vector2 focusPosition, float duration, engine::tween::Ease,
                               std::shared_ptr<engine::Texture2D> maskTexture, Callback endCallback) {
    FocusStart("called FocusOut", focusPosition, 0, maskTexture);
    RunFocusOut(duration, std::move(endCallback));
}

// ---- frame overlays ----

engine::ui::Slider* ScreenExtension::ShowLoadingProgress(bool autoSliding, float frameRate, float sliderMoveAmount,
                                                         Callback onSceneLoaded) {
    ScreenEffectManager* m = M();
    ScreenEffect::LoadingProgress* p = m->LoadingProgress();
    if (!p) return nullptr;
    // An active overlay means a show is still running. The request is refused before anything is
    // stored, so that show keeps its own scene-loaded callback and touch block.
    if (p->gameObject()->activeSelf()) {
        Debug::LogWarning("이미 LoadingProgress가 활성화 되어 있습니다.");
        return nullptr;
    }
    _onSceneLoaded = std::move(onSceneLoaded);
    m->SetTouchable(true);
    // Done while the overlay is still inactive, so the picture left by the last show does not
    // appear when it is switched on.
    p->Reset();
    p->gameObject()->SetActive(true);
    return p->StartAnimation(frameRate, sliderMoveAmount, autoSliding);
}

void ScreenExtension::ShowLoadingSprite(float frameRate, bool activeBackground, Callback onSceneLoaded) {
    ScreenEffectManager* m = M();
    ScreenEffect::LoadingSprite* s = m->LoadingSprite();
    if (!s) return;
    if (s->gameObject()->activeSelf()) return Debug::LogWarning("이미 LoadingSprite가 활성화 되어 있습니다.");
    const std::string name = SelectedCharName();
    // Loaded again at each show, because the selected character may have changed. For "tavi" the
    // paths end in loading_tavi_0, loading_tavi_1 and so on, one for each slot of the template.
    for (size_t i = 0; i < s->animationSprites.size(); ++i)
        s->animationSprites[i] = LoadLoadingFrame(fmt::format("Zaridar/Common/Image/loading_{0}_{1}", name, i));
    _onSceneLoaded = std::move(onSceneLoaded);
    m->SetTouchable(true);
    s->Reset();
    s->gameObject()->SetActive(true);
    s->StartAnimation(frameRate, activeBackground);
}

void ScreenExtension::ShowLoadingSpriteNoBG(float frameRate, bool activeBackground, Callback onSceneLoaded) {
    ScreenEffectManager* m = M();
    ::LoadingSpriteNoBG* s = m->LoadingSpriteNoBG();
    if (!s) return;
    if (s->gameObject()->activeSelf()) return Debug::LogWarning("이미 LoadingSprite가 활성화 되어 있습니다.");
    _onSceneLoaded = std::move(onSceneLoaded);
    m->SetTouchable(true);
    s->Reset();
    s->gameObject()->SetActive(true);
    s->StartAnimation(frameRate, activeBackground);
}

namespace {

// Waits delay seconds of game time, then frees touches and takes the overlay down. The
// sequence carries no id, so a global kill takes it too.
template <typename T>
void HideAfter(ScreenEffectManager* m, T* overlay, float delay) {
    Ref<ScreenEffectManager> mr(m);
    Ref<T> o(overlay);
    // The overlay stays active during the delay, so a show asked for in that time is refused as
    // already running. Both handles are tested separately: touches are freed even if the overlay
    // has been destroyed meanwhile.
    Tweening::NewSequence().AppendInterval(delay).AppendCallback([mr, o] {
        if (mr) mr->SetTouchable(false);
        if (o) {
            o->StopAnimation();
            o->gameObject()->SetActive(false);
        }
    });
}

}  // namespace

void ScreenExtension::HideLoadingProgress(float delay) {
    ScreenEffectManager* m = M();
    ScreenEffect::LoadingProgress* p = m->LoadingProgress();
    if (!p) return;
    // The accessor builds a missing overlay inactive, so hiding one that was never shown ends here
    // with the warning and schedules nothing.
    if (!p->gameObject()->activeSelf()) return Debug::LogWarning("이미 LoadingProgress가 비활성화 되어 있습니다.");
    HideAfter(m, p, delay);
}

void ScreenExtension::HideLoadingSprite(float delay) {
    ScreenEffectManager* m = M();
    ScreenEffect::LoadingSprite* s = m->LoadingSprite();
    if (!s) return;
    if (!s->gameObject()->activeSelf()) return Debug::LogWarning("이미 LoadingSprite가 비활성화 되어 있습니다.");
    HideAfter(m, s, delay);
}

void ScreenExtension::HideLoadingSpriteNoBG(float delay) {
    ScreenEffectManager* m = M();
    ::LoadingSpriteNoBG* s = m->LoadingSpriteNoBG();
    if (!s) return;
    if (!s->gameObject()->activeSelf()) return Debug::LogWarning("이미 LoadingSprite가 비활성화 되어 있습니다.");
    HideAfter(m, s, delay);
}

// ---- skeletal overlay ----

void ScreenExtension::ShowLoadingSkeleton(Callback onAnimationEnd, Callback onSceneLoaded) {
    // The flag covers the whole span from show to the end of "close", not a single animation, so a
    // second show is also refused while the overlay rests on its last pose.
    if (_isSkeletonPlaying) return Debug::LogWarning("이미 LoadingSkeleton은 애니메이션 출력중입니다.");
    ScreenEffectManager* m = M();
    ScreenEffect::LoadingSkeleton* s = m->LoadingSkeleton();
    if (!s) return;
    _onSceneLoaded = std::move(onSceneLoaded);
    // Set only once the overlay is known to exist; otherwise a failed build would make every later
    // show look like a repeat.
    _isSkeletonPlaying = true;
    m->SetTouchable(true);
    s->gameObject()->SetActive(true);
    // The callback runs when "open" has ended. Touches stay blocked after that, until
    // HideLoadingSkeleton has played "close".
    s->PlayAnimation("open", std::move(onAnimationEnd));
}

void ScreenExtension::HideLoadingSkeleton(float delay, Callback onAnimationEnd) {
    Ref<ScreenExtension> self(this);
    Tweening::NewSequence().AppendInterval(delay).AppendCallback([self, end = std::move(onAnimationEnd)] {
        if (!self) return;
        ScreenEffectManager* m = M();
        ScreenEffect::LoadingSkeleton* s = m->LoadingSkeleton();
        if (!s) return;
        // This object can go away during the delay or during the animation, so the handle is
        // tested once in each callback.
        s->PlayAnimation("close", [self, end] {
            if (!self) return;
            // Cleared before the end callback, so that callback may show the overlay again without
            // being refused.
            self->_isSkeletonPlaying = false;
            // Existence is asked first, so a late end of the animation does not reach for a
            // manager that is already gone.
            if (ScreenEffectManager::Exist()) ScreenEffectManager::Instance()->SetTouchable(false);
            if (end) end();
        });
    });
}

}  // namespace Morvo::Module::ScreenEffect
