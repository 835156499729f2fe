/*
 * Turns pointer events into press, release and completion events, with a click sound and a tween
 * that shrinks the target while it is held. A press is accepted only if enough time has passed
 * since the last accepted one; a release over the button then completes it and scales it back.
 * Sizes are always worked out from an origin captured once per target, so that capture has to come
 * before any scaling.
 */
#include "modules/core/custom_ui_button.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Morvo::Module::Core {

using engine::ui::RectTransform;

void CustomUIButton::Awake() { CaptureOrigin(); }

// Makes the once limit count per activation: hiding and showing the button allows one more
// completion.
void CustomUIButton::OnEnable() { _playedOnce = false; }

void CustomUIButton::SetScaleTarget(engine::ui::Image* target) {
    scaleTarget = target;
    // Without clearing the flag, CaptureOrigin would return early and the new target would be
    // scaled to the old one's size.
    _originCaptured = false;
    CaptureOrigin();
}

void CustomUIButton::CaptureOrigin() {
    if (_originCaptured || !scaleTarget) return;
    RectTransform* rt = RectTransform::Of(scaleTarget.get());
    if (!rt) return;
    _originTargetSize = rt->sizeDelta();
    _originTargetScale = rt->localScale();
    _originTargetPivot = rt->pivot();
    _originCaptured = true;
}

void CustomUIButton::OnPointerEnter(engine::ui::PointerEventData&) {
    if (!Interactouble) return;
    _isEnter = true;
}

void CustomUIButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (!Interactouble) return;
    _isEnter = false;
    // The size is restored but _isPressed stays set, so coming back and releasing over the button
    // still completes it.
    if (_isPressed) ScaleBack(false);
}

void CustomUIButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (!Interactouble) return;
    // Measured from the last accepted press, as a refused one does not restart the watch. With the
    // default 1000, after a press at 0 ms one at 600 is refused and one at 1100 accepted.
    if (sw.IsRunning() && sw.ElapsedMilliseconds() < pressAllowElapsedMilliSec) {
        engine::Debug::Log("연타하지마세요");
        return;
    }
    sw.Restart();
    PlayClick();
    onPress.Invoke();
    _isPressed = true;
    if (_isEnter) ScaleTo(activeSize);
}

void CustomUIButton::OnPointerUp(engine::ui::PointerEventData&) {
    if (!Interactouble) return;
    // Raised even when the pointer has left the button; only completion needs the pointer inside
    // and a press held.
    onRelease.Invoke();
    if (_isEnter && _isPressed) ScaleBack(true);
    _isPressed = false;
}

void CustomUIButton::ScaleBack(bool complete) {
    // The click's listeners run now, not after the tween.
    if (complete) OnComplete();
    ScaleTo(inactiveSize);
}

void CustomUIButton::ScaleTo(float factor) {
    // Catches a scaleTarget that was assigned directly after Awake had found none.
    CaptureOrigin();
    if (!scaleTarget || !_originCaptured) return;
    RectTransform* rt = RectTransform::Of(scaleTarget.get());
    if (!rt) return;
    engine::Ref<RectTransform> ref(rt);
    if (isBasedScale) {
        // Centred so that the target shrinks towards its middle; the captured pivot is put back
        // when the tween completes.
        rt->SetPivot({0.5f, 0.5f});
        engine::Vector2 pivot = _originTargetPivot;
        engine::tween::Tweening::To<engine::Vector3>([ref] { return ref ? ref->localScale() : engine::Vector3::one(); },
                                                     [ref](engine::Vector3 v) {
                                                         if (ref) ref->SetLocalScale(v);
                                                     },
                                                     _originTargetScale * factor, SCALING_DURATION)
            .SetTarget(rt)
            .OnComplete(engine::Guard(ref, [ref, pivot] { ref->SetPivot(pivot); }));
    } else {
        // The goal comes from the captured size, not the current one, so repeated presses do not
        // add up: 160 by 70 goes to 128 by 56 at factor 0.8 and back to 160 by 70 at 1.
        engine::tween::Tweening::To<engine::Vector2>([ref] { return ref ? ref->sizeDelta() : engine::Vector2::zero(); },
                                                     [ref](engine::Vector2 v) {
                                                         if (ref) ref->SetSizeDelta(v);
                                                     },
                                                     _originTargetSize * factor, SCALING_DURATION)
            .SetTarget(rt);
    }
}

void CustomUIButton::PlayClick() {
    auto clip = engine::AudioClip::Load(CLICK_CLIP_PATH);
    if (!clip) return;
    auto* go = engine::GameObject::Create("CustomUI Button Instance SoundSource");
    auto* src = go->AddComponent<engine::AudioSource>();
    src->loop = false;
    src->clip = clip;
    src->Play();
    audioSource = src;
    // The sound has an object of its own, so it does not depend on the button staying active, and
    // is removed one second after the clip's length.
    engine::Object::Destroy(go, clip->length + 1.0f);
}

void CustomUIButton::OnComplete() {
    if (once && _playedOnce) return;
    // Set before the listeners run, so one that calls OnComplete again is stopped by the check
    // above.
    if (once) _playedOnce = true;
    onComplete.Invoke();
}

}  // namespace Morvo::Module::Core
