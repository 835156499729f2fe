/*
 * Turns pointer movement into peeling strokes. SetDrag arms the knife, OnPress opens a stroke,
 * OnDrag moves the knife along the path and raises `ratio`, and StrokeEnd picks what follows from
 * `count`. Halfway through, Turn leads by way of TurnOver and SetTouch back to the placing step,
 * whose callback is SetDrag again; LastStroke finishes the stage. `count` is the number of
 * finished strokes, `ratio` the progress of the current one, and `stroking_` tells whether a
 * pressed stroke is still open.
 */
#include "activities/breakfast/game05_211.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::SpriteMaskInteraction;
using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr const char* kGuideKey = "eff_4_peeler_guide";
constexpr const char* kPeelKey = "eff_4_peel";
}  // namespace

// With start -2 and end 2, a value of 1 gives 0.75. Equal ends divide by zero: 0/0 is caught as
// NaN, while an infinite result is clamped to 0 or 1.
float Game05_211::GetRatio(float start, float end, float value) {
    const float r = (value - start) / (end - start);
    if (std::isnan(r)) return 0;
    return std::clamp(r, 0.0f, 1.0f);
}

Vector3 Game05_211::PathPoint(int path, int i) const {
    if (!knifePath || knifePath->childCount() <= path) return {};
    Transform* p = knifePath->GetChild(path);
    return p->childCount() > i ? p->GetChild(i)->position() : Vector3{};
}

void Game05_211::GameStart() {
    GameCommon::GameStart();
    count = 0;
    ratio = 0;
    stroking_ = false;
    SetDrag();
}

// Four yoyo loops are two trips out and back, so the shake ends where it began after one second.
// The timer takes `tr` as its target, so tween calls aimed at the knife reach it too.
engine::tween::Tween Game05_211::SetNoneTouch(Transform* tr) {
    if (!tr) return {};
    engine::Ref<Transform> ref(tr);
    return TidlowCommon::DelayCallback(4,
                                       [ref] {
                                           TidlowCommon::PlaySound(kGuideKey);
                                           if (ref)
                                               engine::tween::MoveX(ref.get(), 0.1f, 0.25f)
                                                   .SetRelative()
                                                   .SetLoops(4, engine::tween::LoopType::Yoyo);
                                       })
        .SetLoops(-1)
        .SetTarget(tr);
}

void Game05_211::SetDrag() {
    if (!knife) return;
    // Placing hooks the same knife, so its handlers go before the stroke handlers are added. The
    // last InitInput flag differs from the one in ArmPlacing; here OnDrag sets the knife's
    // position itself.
    knife->RemoveAllListeners();
    tween.Kill();
    tween = SetNoneTouch(knife->transform());
    TidlowCommon::InitInput(knife.get(), true, true, false);
    engine::Ref<Game05_211> self(this);
    knife->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    knife->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    knife->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game05_211::SetTouch() {
    ArmPlacing([this] { SetDrag(); });
}

void Game05_211::SetEmission(bool on) {
    if (!eff) return;
    std::vector<engine::ParticleSystem*> systems;
    eff->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (auto* ps : systems) ps->emission.enabled = on;
}

void Game05_211::OnPress() {
    TidlowCommon::PlaySound(kPeelKey);
    Tweening::RewindTarget(knife->transform());
    tween.Kill();
    SetEmission(true);
    stroking_ = true;
}

// Counts 0 and 2 use path and strip 0, counts 1 and 3 use 1. Only the pointer's x matters: on a
// path from x -2 to 2, a pointer at 0 gives 0.5; sliding back to -1 gives 0.25, but the maximum
// keeps 0.5, so the peeler does not run backwards.
void Game05_211::OnDrag() {
    if (!stroking_) return;
    const int s = count % 2;
    auto& strip = carrotPeel[static_cast<size_t>(s)];
    if (strip) strip->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    const Vector3 p0 = PathPoint(s, 0), p1 = PathPoint(s, 1), p2 = PathPoint(s, 2);
    const engine::Vector2 pointer = engine::Input::pointerPosition();
    const Vector3 at = TidlowCommon::GetCanvasWorldPosition(cam.get(), {pointer.x, pointer.y, 0});
    ratio = std::max(ratio, GetRatio(p0.x, p2.x, at.x));
    const engine::Vector2 c = TidlowCommon::GetCurve({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, ratio);
    knife->transform()->SetPosition({c.x, c.y, 0});
    if (peel && peelMovePos[0] && peelMovePos[1])
        peel->SetLocalPosition(Vector3::Lerp(peelMovePos[0]->localPosition(), peelMovePos[1]->localPosition(), ratio));
    // The exact comparison works because the clamp returns exactly 1 at or past the end.
    // `stroking_` is cleared at once, so the finger's later release does not restart the hint
    // during StrokeEnd.
    if (ratio != 1) return;
    stroking_ = false;
    TidlowCommon::StopSound(kPeelKey);
    SetEmission(false);
    if (strip) strip->gameObject()->SetActive(false);
    knife->SetEnabled(false);
    StartCoroutine(StrokeEnd());
}

// `ratio` is kept, so the next press continues the stroke where it stopped.
void Game05_211::OnRelease() {
    if (!stroking_) return;
    stroking_ = false;
    TidlowCommon::StopSound(kPeelKey);
    SetEmission(false);
    tween = SetNoneTouch(knife->transform());
}

// The raised `count` decides: 1 and 3 move the knife to the lower path and enable it, 2 turns the
// carrot, 4 ends the stage. `ratio` must be cleared here, since OnDrag can only raise it.
engine::Routine Game05_211::StrokeEnd() {
    if (peel) co_await engine::tween::MoveY(peel.get(), -7, 0.5f).SetRelative().SetEase(Ease::Linear).Completion();
    if (peel && peelMovePos[0]) peel->SetLocalPosition(peelMovePos[0]->localPosition());
    ++count;
    ratio = 0;
    if (count == 2) {
        StartCoroutine(Turn());
        co_return;
    }
    if (count >= kStrokes) {
        StartCoroutine(LastStroke());
        co_return;
    }
    co_await engine::tween::Move(knife->transform(), LowerStart(), 0.5f).SetEase(Ease::Linear).Completion();
    knife->SetEnabled(true);
    tween = SetNoneTouch(knife->transform());
}

engine::Routine Game05_211::Turn() {
    TidlowCommon::PlaySound("eff_4_vegetable_spin");
    Transform* k = knife->transform();
    engine::tween::Rotate(k, {0, 0, -60}, 0.5f).SetEase(Ease::Linear);
    // The knife parks tilted. ArmPlacing later takes `firstPos` from where it then stands, and a
    // hit turns it upright again.
    engine::tween::Move(k, kParked, 0.5f).SetEase(Ease::Linear);
    if (spin) engine::tween::Fade(spin.get(), 1, 0.2f).SetEase(curve).SetLoops(3, engine::tween::LoopType::Restart);
    if (carrot) engine::tween::LocalJump(carrot.get(), carrot->localPosition(), 0.6666f, 2.0f, 1);
    // The mask effect is removed before the strips are shown again, or the new side could appear
    // with part of its peel already hidden.
    for (auto& strip : carrotPeel)
        if (strip) strip->maskInteraction = SpriteMaskInteraction::None;
    TurnOver();
    // The turned side shows its own peel, strip by strip.
    for (size_t s = 0; s < carrotPeel.size(); ++s) {
        co_await engine::WaitForSeconds{0.2222f};
        if (carrotPeel[s]) carrotPeel[s]->gameObject()->SetActive(true);
    }
}

void Game05_211::TurnOver() {
    StartCoroutine([](Game05_211* me) -> engine::Routine {
        // The stage or the leaf may be gone after an await, so the references are checked again
        // before use. Without a leaf, placing is armed at once.
        engine::Ref<Game05_211> self(me);
        if (auto* leaf = me->carrotLeaf.get(); leaf && leaf->state()) {
            if (auto entry = leaf->state()->SetAnimation(0, "spin", false)) co_await entry->Completion();
            if (!self || !me->carrotLeaf) co_return;
            if (auto entry = me->carrotLeaf->state()->SetAnimation(0, "idle", false)) co_await entry->Completion();
            if (!self) co_return;
        }
        me->SetTouch();
    }(this));
}

engine::Routine Game05_211::LastStroke() {
    engine::Ref<Game05_211> self(this);
    // The leaf gets the stage as its parent first, so the wave played on the carrot does not carry
    // it along.
    if (carrotLeaf && stage) carrotLeaf->transform()->SetParent(stage.get(), true);
    TidlowCommon::PlaySound("eff_4_peeler_disappear");
    co_await engine::tween::MoveY(knife->transform(), -8, 0.5f).SetRelative().SetEase(Ease::InBack).Completion();
    TidlowCommon::PlaySound("eff_4_carrot_head");
    if (carrot) TidlowCommon::ObjectCommonAnimationWave(carrot.get(), 1, 0.15f);
    if (carrotLeaf) {
        engine::Ref<Transform> leaf(carrotLeaf->transform());
        engine::tween::LocalRotate(leaf.get(), {0, 0, -360}, 0.5f, engine::tween::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Restart);
        co_await engine::tween::Move(leaf.get(), {-8, 4, 0}, 0.5f).SetRelative().SetEase(Ease::Linear).Completion();
        // The spin loops without end, so it has to be killed when the flight is over.
        if (leaf) Tweening::KillTarget(leaf.get());
    }
    if (self) Finish(knife.get());
}

}  // namespace Zaridar
