/*
 * Animates a tutorial hand by swapping its sprite between open and pressed, fading it out and
 * starting over. The base class creates the audio source, tags the tweens and ties the cycle to
 * the object being enabled and disabled; the tap and hold guides supply the cycle itself. Each has
 * two forms, a coroutine that repeats until stopped and a tween sequence that plays once, chosen
 * by the loop flag when the cycle starts.
 */
#include "modules/hand_guide/hands_guide.h"

#include "engine/core/debug.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/tweening.h"

namespace Morvo::Module::HandGuide {

using engine::tween::Tweening;

// The base versions only log; a kind that lets them drive its cycle overrides them, as the tap
// guide does.
void HandsGuide::StartHandGuide() { engine::Debug::Log("StartHandGuide"); }
void HandsGuide::StopHandGuide() { engine::Debug::Log("StopHandGuide"); }

void HandsGuide::Awake() {
    // Done here because Awake runs before OnEnable, which may start the cycle and need both the id
    // and the audio source.
    tweenId = GetInstanceID();
    auto* src = gameObject()->AddComponent<engine::AudioSource>();
    audioSource_ = engine::Ref<engine::AudioSource>(src);
}

void HandsGuide::OnEnable() {
    if (playOnWake) StartTween();
}

void HandsGuide::OnDisable() { StopTween(); }

engine::SpriteRenderer* HandsGuide::HandRenderer(const engine::Ref<engine::GameObject>& handle) {
    if (!handle) return nullptr;
    return handle->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void HandsGuide::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!audioSource_) return;
    // A null clip leaves the source's previous clip in place, and that one is played again; with
    // none ever set, nothing plays.
    if (clip) audioSource_->clip = clip;
    if (!audioSource_->clip) return;
    audioSource_->Play();
}

engine::tween::Tween HandsGuide::FadeEased(engine::SpriteRenderer* r, float alpha, float duration) {
    // An empty tween for a missing renderer lets the cycles call this without checking first.
    if (!r) return {};
    return engine::tween::Fade(r, alpha, duration).SetEase(animationCurve).SetId(tweenId);
}

// ---- tap ---------------------------------------------------------------------

void HandsGuideTouch::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StartTween();
}

void HandsGuideTouch::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopTween();
}

void HandsGuideTouch::StartTween() {
    // Hidden until the first press, also when the guide is enabled again after being stopped in
    // mid-cycle.
    if (pointEffectSRr) pointEffectSRr->gameObject()->SetActive(false);
    if (loop)
        routine_ = StartCoroutine(CPlayAuto());
    else
        PlayTweenOnce();
}

void HandsGuideTouch::StopTween() {
    // Only the loop stops; a fade already running finishes on its own.
    StopCoroutine(routine_);
    routine_ = {};
}

// The start delay stands outside the loop, so it is waited for once. With the default times the
// first press comes at 1.3 s and a pass then repeats about every 4.05 s (0.3 + 0.15 + 0.3 + 3.3).
engine::Routine HandsGuideTouch::CPlayAuto() {
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    co_await engine::WaitForSeconds{startDelay};
    for (;;) {
        // Brings back the hand that the previous pass faded out.
        FadeEased(hand.get(), 1.0f, 0.0f);
        if (hand) hand->SetSprite(basicSpr);
        co_await engine::WaitForSeconds{spriteChangeDelay};

        PlaySound(audioClip);
        if (hand) hand->SetSprite(holdSpr);
        if (pointEffectSRr) {
            FadeEased(pointEffectSRr.get(), 1.0f, 0.0f);
            pointEffectSRr->gameObject()->SetActive(true);
        }
        co_await engine::WaitForSeconds{spriteChangeDelay * 0.5f};

        if (hand) hand->SetSprite(basicSpr);
        co_await engine::WaitForSeconds{afterDelay};

        FadeEased(hand.get(), 0.0f, fadeInDuration);
        FadeEased(pointEffectSRr.get(), 0.0f, fadeInDuration);
        // The fade runs by itself, so its time is added to the interval to keep the next pass from
        // starting during it.
        co_await engine::WaitForSeconds{fadeInDuration + loopInterval};
    }
}

void HandsGuideTouch::PlayTweenOnce() {
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    auto effect = pointEffectSRr;
    // Copied into the callbacks, so sprites assigned to the guide later do not affect a sequence
    // already built.
    auto basic = basicSpr, hold = holdSpr;
    auto seq = Tweening::NewSequence();
    seq.AppendInterval(startDelay);
    seq.AppendCallback([hand, basic] {
        if (hand) {
            hand->SetAlpha(1.0f);
            hand->SetSprite(basic);
        }
    });
    seq.AppendInterval(spriteChangeDelay);
    seq.AppendCallback([hand, effect, hold] {
        if (hand) hand->SetSprite(hold);
        if (effect) {
            effect->SetAlpha(1.0f);
            effect->gameObject()->SetActive(true);
        }
    });
    seq.AppendInterval(spriteChangeDelay * 0.5f);
    seq.AppendCallback([hand, basic] {
        if (hand) hand->SetSprite(basic);
    });
    seq.AppendInterval(afterDelay);
    if (hand) seq.Append(FadeEased(hand.get(), 0.0f, fadeInDuration));
    // Joined and not appended, so the effect fades together with the hand; by default both run
    // from 1.75 s to 2.05 s.
    if (effect) seq.Join(FadeEased(effect.get(), 0.0f, fadeInDuration));
    seq.SetTarget(this);
}

// ---- hold ----------------------------------------------------------------------

void HandsGuideHold::Start() { SetEffectsActive(false); }

void HandsGuideHold::SetEffectsActive(bool on) {
    for (auto& e : pointEffectSRrs)
        if (e) e->gameObject()->SetActive(on);
}

void HandsGuideHold::StartTween() {
    if (loop)
        routine_ = StartCoroutine(CPlayAuto());
    else
        PlayTweenOnce();
}

void HandsGuideHold::StopTween() {
    StopCoroutine(routine_);
    routine_ = {};
}

// Here the start delay is inside the loop and is waited for on every pass. By default a pass lasts
// 4.9 s: 1.0 before the press, 0.1 before the first effect, 0.1 + 0.1 + 0.3 across the three, then
// 3.3 for fade and pause.
engine::Routine HandsGuideHold::CPlayAuto() {
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    for (;;) {
        FadeEased(hand.get(), 1.0f, 0.0f);
        if (hand) hand->SetSprite(basicSpr);
        // After a pass the effects are transparent but still active, so they are switched off
        // before they can be shown in turn again.
        SetEffectsActive(false);
        co_await engine::WaitForSeconds{startDelay};

        PlaySound(audioClip);
        if (hand) hand->SetSprite(holdSpr);
        // Undoes the last fade while the effects are still inactive, so each is already visible
        // when it is switched on.
        for (auto& e : pointEffectSRrs) FadeEased(e.get(), 0.7f, 0.0f);
        co_await engine::WaitForSeconds{pointSpriteChangeInterval};

        for (size_t i = 0; i < 3; ++i) {
            // Effect gives null past the end of the list; a shorter list shows fewer effects but
            // keeps the same timing.
            if (auto* e = Effect(i)) e->gameObject()->SetActive(true);
            co_await engine::WaitForSeconds{i < 2 ? pointSpriteChangeInterval : afterDelay};
        }

        FadeEased(hand.get(), 0.0f, fadeInDuration);
        for (size_t i = 0; i < 3; ++i) FadeEased(Effect(i), 0.0f, fadeInDuration);
        co_await engine::WaitForSeconds{fadeInDuration + loopInterval};
    }
}

void HandsGuideHold::PlayTweenOnce() {
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    // The callbacks read the guide's fields when they run, not when the sequence is built, so they
    // have to check that it still exists.
    engine::Ref<HandsGuideHold> self(this);
    auto seq = Tweening::NewSequence();
    seq.AppendInterval(startDelay);
    seq.AppendCallback([self, hand] {
        if (!self) return;
        if (hand) {
            hand->SetAlpha(1.0f);
            hand->SetSprite(self->basicSpr);
        }
        self->SetEffectsActive(false);
    });
    seq.AppendCallback([self, hand] {
        if (!self) return;
        self->PlaySound(self->audioClip);
        if (hand) hand->SetSprite(self->holdSpr);
        for (auto& e : self->pointEffectSRrs)
            if (e) e->SetAlpha(0.7f);
    });
    // The interval comes before each effect, so with the default times they appear at 1.1, 1.2 and
    // 1.3 s, after the press at 1.0 s.
    for (size_t i = 0; i < 3; ++i) {
        seq.AppendInterval(pointSpriteChangeInterval);
        seq.AppendCallback([self, i] {
            if (self)
                if (auto* e = self->Effect(i)) e->gameObject()->SetActive(true);
        });
    }
    seq.SetTarget(this);
}

}  // namespace Morvo::Module::HandGuide
