/*
 * Moves a guide hand either straight between two spots or along a circle, by playing tween
 * sequences. A start chooses between an endless loop and a single run. In the drag and arc kinds
 * the loop begins as a coroutine that waits out a delay, so a stop has to deal with a running
 * coroutine as well as with tweens. The full circle needs no coroutine and keeps its sequence
 * instead. Trail settings are captured once in Awake, before a start uses them.
 */
#include "modules/hand_guide/hands_guide_move.h"

#include <string>

#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"

namespace Morvo::Module::HandGuide {

using engine::tween::Tweening;
namespace tw = engine::tween;

// The reference is stored before the null check, so without a trail On, Off and Clear do nothing.
// The width is scaled in place, so capture a trail once: a width of 0.2 at scale 0.5 becomes 0.1,
// and a second call would make it 0.05. Capture while the trail is on, since after Off the time to
// restore would be read as -1.
void GuideTrail::Capture(engine::TrailRenderer* t, float guideScaleX) {
    trail = engine::Ref<engine::TrailRenderer>(t);
    if (!t) return;
    time = t->time;
    t->startWidth *= guideScaleX;
    startWidth = t->startWidth;
}
void GuideTrail::On() const {
    if (trail) trail->time = time;
}
// A negative time drops every point at once.
void GuideTrail::Off() const {
    if (trail) trail->time = -1.0f;
}
void GuideTrail::Clear() const {
    if (trail) trail->Clear();
}

// Copies the world position only, and leaves the object where it is when either reference is
// empty.
static void Place(const engine::Ref<engine::GameObject>& what, const engine::Ref<engine::GameObject>& at) {
    if (what && at) what->transform()->SetPosition(at->transform()->position());
}

// ---- the drag kinds ---------------------------------------------------------------

void HandsGuideSpotToSpot::Awake() {
    HandsGuide::Awake();
    // Uses the guide's own local x scale; the scale of its parents is not counted.
    trail_.Capture(trailRenderer.get(), transform()->localScale().x);
}

void HandsGuideSpotToSpot::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StartTween();
}

void HandsGuideSpotToSpot::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopTween();
}

// The hand is placed before any movement is built, so a repeated start does not begin where the
// last run left it. Only the looping branch has a coroutine handle to keep for StopTween.
void HandsGuideSpotToSpot::StartTween() {
    Place(handle, startSpot);
    if (auto* h = HandRenderer(handle)) h->SetSprite(basicSpr);
    if (loop)
        routine_ = StartCoroutine(CPlayAuto());
    else
        PlayTweenOnce();
}

// Both steps are needed for a looping HandsGuideDrag: during the start delay only the coroutine
// exists, and afterwards the coroutine has ended and only the sequence with this id is left.
void HandsGuideSpotToSpot::StopTween() {
    Tweening::Kill(tweenId.AsText());
    StopCoroutine(routine_);
    routine_ = {};
}

// ---- drag ----------------------------------------------------------------------

tw::Sequence HandsGuideDrag::BuildCycle(bool withSound) {
    engine::Ref<HandsGuideDrag> self(this);
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    auto seq = Tweening::NewSequence();
    seq.AppendCallback([self, hand] {
        if (!self || !hand) return;
        // Not appended, so it adds no time to the cycle: with the default delays the hand is still
        // fading in when the move starts at 0.6 s.
        tw::Fade(hand.get(), 1.0f, 1.0f);  // runs on by itself
        hand->SetSprite(self->basicSpr);
    });
    seq.AppendInterval(spriteChangeDelay);
    seq.AppendCallback([self, hand, withSound] {
        if (!self) return;
        if (withSound) self->PlaySound(self->audioClip);
        if (hand) hand->SetSprite(self->holdSpr);
        self->trail_.On();
    });
    seq.AppendInterval(moveStartDelay);
    // The target position is read while the sequence is built, so an end spot that moves later is
    // not followed, not even by later loops. Without a handle or end spot an equal pause keeps the
    // timing of the later steps.
    if (handle && endSpot)
        seq.Append(tw::Move(handle->transform(), endSpot->transform()->position(), moveDuration));
    else
        seq.AppendInterval(moveDuration);
    seq.AppendCallback([self, hand] {
        if (!self) return;
        self->trail_.Off();
        // Also outside the sequence's timing. In a loop it runs during loopInterval, so an
        // interval shorter than fadeOutDuration lets the next fade-in start before this one is
        // done.
        if (hand) tw::Fade(hand.get(), 0.0f, self->fadeOutDuration);
    });
    seq.SetTarget(this);
    return seq;
}

// The start delay is waited once, outside the sequence, while loopInterval is appended to it and
// so repeats with each cycle. The curve is set on the whole sequence, not on the move alone.
engine::Routine HandsGuideDrag::CPlayAuto() {
    co_await engine::WaitForSeconds{startDelay};
    auto seq = BuildCycle(true);
    seq.AppendInterval(loopInterval);
    seq.SetId(tweenId.AsText()).SetLoops(-1, tw::LoopType::Restart).SetEase(animationCurve);
}

// ---- back and forth --------------------------------------------------------------

engine::Routine HandsGuideDragTwoSide::CPlayAuto() {
    co_await engine::WaitForSeconds{startDelay};
    if (auto* h = HandRenderer(handle)) h->SetSprite(basicSpr);
    co_await engine::WaitForSeconds{spriteChangeDelay};
    if (auto* h = HandRenderer(handle)) h->SetSprite(holdSpr);
    co_await engine::WaitForSeconds{moveStartDelay};
    bool outbound = true;
    for (;;) {
        trail_.On();
        if (handle) {
            if (outbound) {
                PlaySound(audioClip);
                if (endSpot) tw::Move(handle->transform(), endSpot->transform()->position(), moveDuration);
            } else if (startSpot) {
                tw::Move(handle->transform(), startSpot->transform()->position(), moveDuration);
            }
        }
        // The move was started without being awaited. Waiting for the same duration lets the leg
        // finish before the direction flips and the trail is cut.
        co_await engine::WaitForSeconds{moveDuration};
        outbound = !outbound;
        trail_.Off();
        co_await engine::WaitForSeconds{loopInterval};
    }
}

// The trail comes on at once, before the start delay, and no sound is played. With a moveDuration
// of 1 the moving part takes 5 s: 1 out, 1 back, 1 at rest and 2 for the final pair of loops. If
// the handle or a spot is missing, only the sprite changes remain.
void HandsGuideDragTwoSide::PlayTweenOnce() {
    trail_.On();
    engine::Ref<HandsGuideDragTwoSide> self(this);
    engine::Ref<engine::SpriteRenderer> hand(HandRenderer(handle));
    auto seq = Tweening::NewSequence();
    seq.AppendInterval(startDelay);
    seq.AppendCallback([self, hand] {
        if (self && hand) hand->SetSprite(self->basicSpr);
    });
    seq.AppendInterval(spriteChangeDelay);
    seq.AppendCallback([self, hand] {
        if (self && hand) hand->SetSprite(self->holdSpr);
    });
    seq.AppendInterval(moveStartDelay);
    if (handle && startSpot && endSpot) {
        auto* t = handle->transform();
        engine::Vector3 start = startSpot->transform()->position(), end = endSpot->transform()->position();
        seq.Append(tw::Move(t, end, moveDuration));
        seq.Append(tw::Move(t, start, moveDuration));
        seq.AppendInterval(moveDuration);
        // Starts where the hand already stands, so it stays in place.
        seq.Append(tw::Move(t, start, moveDuration).SetLoops(2, tw::LoopType::Yoyo));
    }
    seq.SetTarget(this);
}

// ---- arc -----------------------------------------------------------------------------

static void SetUpCircle(const engine::Ref<engine::GameObject>& circle, const engine::Ref<engine::GameObject>& handle,
                        float radius) {
    // The radius serves as a scale here and as a local height below: a radius of 2 gives scale (2,
    // 2, 2) and puts the handle at (0, 2, 0).
    if (circle) circle->transform()->SetLocalScale({radius, radius, radius});
    if (handle) handle->transform()->SetLocalPosition({0, radius, 0});
}

void HandsGuideCircle::Awake() {
    HandsGuide::Awake();
    trail_.Capture(trailRenderer.get(), transform()->localScale().x);
    SetUpCircle(circle, handle, radius);
}

void HandsGuideCircle::StartHandGuide() {
    HandsGuide::StartHandGuide();
    // Stopping first means a repeated start replaces the running swing and begins from the
    // unrotated circle.
    StopTween();
    StartTween();
}

void HandsGuideCircle::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopTween();
}

void HandsGuideCircle::FollowPivot() const {
    if (handle && pivot) handle->transform()->SetPosition(pivot->transform()->position());
}

// Turns the circle and, on each update, puts the handle on the pivot's position without copying
// its rotation. With no circle it returns an empty tween of the same length, so the sequences
// built around it keep their timing.
tw::Tween HandsGuideCircle::Swing() {
    if (!circle) return Tweening::Empty(rotateDuration);
    engine::Ref<HandsGuideCircle> self(this);
    // The full angle, not the shortest way.
    return tw::LocalRotate(circle->transform(), {0, 0, rotateAngle}, rotateDuration, tw::RotateMode::FastBeyond360)
        .OnUpdate([self] {
            if (self) self->FollowPivot();
        });
}

void HandsGuideCircle::StartTween() {
    if (loop) {
        routine_ = StartCoroutine(CPlayAuto());
        return;
    }
    trail_.Clear();
    auto seq = Tweening::NewSequence();
    seq.Append(Swing());
    // Keeps the sequence alive for as long again as the swing, 2 s in all with the default
    // duration.
    seq.AppendInterval(rotateDuration);
    seq.SetId(tweenId).SetTarget(this);
}

// The one-second wait comes before the first swing only. With the default Yoyo and 60 degrees, one
// pass swings out and the next one runs the sequence backwards to 0.
engine::Routine HandsGuideCircle::CPlayAuto() {
    co_await engine::WaitForSeconds{1.0f};
    engine::Ref<HandsGuideCircle> self(this);
    auto seq = Tweening::NewSequence();
    seq.AppendCallback([self] {
        if (!self) return;
        self->trail_.Clear();
        self->PlaySound(self->audioClip);
    });
    seq.Append(Swing());
    seq.AppendInterval(loopInterval);
    seq.SetId(tweenId).SetLoops(-1, loopType).SetTarget(this);
}

void HandsGuideCircle::StopTween() {
    // Killed before the rotation is reset, since a live tween would turn the circle again on its
    // next update.
    Tweening::Kill(tweenId);
    StopCoroutine(routine_);
    routine_ = {};
    if (circle) circle->transform()->SetLocalRotation(engine::Quaternion::identity());
}

// ---- full circle ------------------------------------------------------------------------

void HandsGuideAllSide::Awake() {
    HandsGuide::Awake();
    SetUpCircle(circle, handle, radius);
}

void HandsGuideAllSide::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StopTween();
    StartTween();
}

void HandsGuideAllSide::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopTween();
}

void HandsGuideAllSide::StartTween() {
    if (!circle) return;
    engine::Ref<engine::GameObject> hand = handle, piv = pivot;
    auto seq = Tweening::NewSequence();
    // The minus sign turns this the opposite way to Swing for the same positive angle. With a full
    // 360 degrees the restart lands on the same orientation and the linear ease keeps the speed
    // even across it; an angle that is not a whole number of turns would jump there.
    seq.Append(tw::LocalRotate(circle->transform(), {0, 0, -rotateAngle}, rotateDuration, tw::RotateMode::FastBeyond360)
                   .SetEase(tw::Ease::Linear)
                   .OnUpdate([hand, piv] {
                       if (hand && piv) hand->transform()->SetPosition(piv->transform()->position());
                   }));
    seq.SetId(tweenId).SetTarget(this);
    if (loop) seq.SetLoops(-1, tw::LoopType::Restart);
    sequence_ = seq;
}

// Ends the run through the stored sequence, then clears it so that no handle to a finished run is
// kept.
void HandsGuideAllSide::StopTween() {
    sequence_.Kill();
    sequence_ = {};
    if (circle) circle->transform()->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace Morvo::Module::HandGuide
