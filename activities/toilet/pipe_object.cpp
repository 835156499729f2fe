/*
 * Holds one tile's orientation and decides when it is solved. A click advances nowIndex and starts
 * a turn, and the end of the turn runs CheckAnswer, which asks Judge for a verdict. A right
 * verdict goes through SetPipeSkin("set"), which locks the tile and then calls `act`; a wrong one
 * gives the input back.
 */
#include "activities/toilet/pipe_object.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

// The tests run from special to general. A bend with answer 6 is right at nowIndex 2, since 6 % 4
// is 2, and becomes Reversed. A straight with answer 3 is right at 3 as it stands and at 1 as
// Reversed, because a half turn leaves its openings in place.
PipeObject::Verdict PipeObject::Judge(int type, int answerIndex, int nowIndex) {
    if (answerIndex == kDecoy) return {false, type, true};
    if (nowIndex == answerIndex) return {true, type, false};
    if (type == Bend && nowIndex == answerIndex % 4) return {true, Reversed, false};
    if (type == Straight) {
        if (nowIndex % 2 == answerIndex % 2) return {true, Reversed, false};
        return {false, type, false};
    }
    return {false, type, true};
}

int PipeObject::Scrambled(int type, int answerIndex) {
    if (answerIndex == kDecoy) return engine::Random::Range(0, 4);
    // One step changes the parity, which is all that makes a straight wrong: answer 3 starts at 0.
    // For a bend with answer 6, offsets 1 to 3 give 3, 0 and 1, never the right 2.
    if (type == Straight) return (answerIndex + 1) % 4;
    return (answerIndex + engine::Random::Range(1, 4)) % 4;
}

void PipeObject::Awake() { startPos = transform()->localPosition(); }

void PipeObject::OnClick() {
    if (turning_ || answerCheck) return;
    Sfx("toilet_9_pipe_select");
    nowIndex = nowIndex + 1 >= 4 ? 0 : nowIndex + 1;
    if (killTween) killTween();
    RotatePipe(0.3f);
}

void PipeObject::RotatePipe(float time) {
    if (time <= 0) {
        transform()->SetLocalEulerAngles({0, 0, Angle()});
        return;
    }
    SetInput(false);
    turning_ = true;
    engine::tween::Scale(transform(), 1.1f, time * 0.5f).SetLoops(2, engine::tween::LoopType::Yoyo);
    engine::tween::LocalRotate(transform(), {0, 0, Angle()}, time).OnComplete(Safe(this, [this] {
        turning_ = false;
        CheckAnswer();
    }));
}

void PipeObject::CheckAnswer() {
    const Verdict v = Judge(type, answerIndex, nowIndex);
    if (v.right) {
        TidlowCommon::PlaySound("narr_wonly_27");
        Effect(7, transform()->position());
        // The new type must be stored before the skin is set, because SetPipeSkin calls `act`, and
        // code run from there may ask for the path direction.
        type = v.type;
        SetPipeSkin("set");
        return;
    }
    if (v.rearmHint && setTween) setTween();
    SetInput(true);
}

void PipeObject::SetSkin(int index) {
    if (index < 0 || index > 2) return;
    SetPipeSkin(kSkins[index]);
}

void PipeObject::SetPipeSkin(const std::string& name) {
    for (auto& sk : pipe)
        if (sk) TidlowCommon::ChangeSkeletonSkin(sk.get(), name);
    if (name != "set") return;
    // Set before SetInput, which refuses to enable a locked tile, and before `act`, so that the
    // callback finds the tile locked and at rest.
    answerCheck = true;
    SetInput(false);
    if (setTween) setTween();
    StopIdleAni();
    if (act) act();
}

void PipeObject::SetInput(bool on) {
    if (input) input->SetEnabled(on && !answerCheck);
}

void PipeObject::StopIdleAni() {
    engine::tween::Tweening::KillTarget(transform());
    // Killing the tweens also drops a running turn's completion, so the flag has to be cleared
    // here or later clicks would be ignored.
    turning_ = false;
    transform()->SetLocalPosition(startPos);
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalEulerAngles({0, 0, Angle()});
}

void PipeObject::PlayIdleAni() { startPos = transform()->localPosition(); }

void PipeObject::DisappearPipe() {
    SetInput(false);
    for (auto& sk : pipe) {
        if (!sk || !sk->skeleton()) continue;
        engine::Ref<engine::skeleton::SkeletonAnimation> ref = sk;
        engine::tween::Tweening::To<float>([ref] { return ref && ref->skeleton() ? ref->skeleton()->color.a : 0.0f; },
                                           [ref](float a) {
                                               if (ref && ref->skeleton()) ref->skeleton()->color.a = a;
                                           },
                                           0.0f, 0.5f)
            .SetTarget(sk.get());
    }
}

void PipeObject::SetAnimationSpeed(float scale) {
    if (pipe.size() > 1 && pipe[1]) pipe[1]->timeScale = scale;
}

void PipeObject::SkeletonAni(std::function<void()> onDone) {
    // Without a water skeleton `onDone` is not called, so a caller that waits for it needs both
    // entries in `pipe`.
    if (pipe.size() < 2 || !pipe[1]) return;
    const bool reversed = type == Reversed;
    TidlowCommon::SetSkeletonAnimation(pipe[1].get(), reversed ? "in_left-done_left" : "in_right-done_right", true,
                                       false, std::move(onDone));
}

engine::Vector3 PipeObject::GetPointAt(float u) {
    if (!bezier) return transform()->position();
    // Forward travel covers 0 to 0.7 of the curve and reversed travel 1 down to 0.3. At u 0.5 that
    // is 0.35 and 0.65.
    const float t = type == Reversed ? 0.3f + 0.7f * (1 - u) : 0.7f * u;
    return bezier->GetPointAt(t, 500);
}

}  // namespace Zaridar
