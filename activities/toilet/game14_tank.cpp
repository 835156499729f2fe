/*
 * Carries a potato into a tank along a curve, lets the player rub the water clean, and sends a
 * drop out while the camera moves. GameStart runs the entry tween, whose completion calls
 * OnEntered, where input is first hooked up. OnDrag then adds up rubbing time in timer and passes
 * its share of timeMax to Apply, which sets water opacity, size, gauge and goalPos; Update pulls
 * potatoTr towards that goal while movePotato is set. When the time is exceeded, Cleaned ends the
 * input and Leave finishes the stage.
 */
#include "activities/toilet/game14_tank.h"

#include <cmath>
#include <memory>

#include "activities/toilet/toilet_common.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

namespace {

void Alpha(const engine::Ref<engine::skeleton::SkeletonAnimation>& sk, float a) {
    if (sk && sk->skeleton()) sk->skeleton()->color.a = a;
}

}  // namespace

void Game14Tank::GameStart() {
    GameCommon::GameStart();
    timer = 0;
    angle = 0;
    movePotato = false;
    Sfx("toilet_11_water_lapping");
    // Spins without end; OnEntered has to kill it through its target potatoTr. The entry tween
    // below is targeted at this instead, so that kill does not touch it.
    engine::tween::LocalRotate(potatoTr.get(), {0, 0, -360}, 1, engine::tween::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    for (auto& p : pipeLeft) TidlowCommon::SetSkeletonAnimation(p.get(), "in-idle", true, true);
    // Shrinking runs from 1.7 s to 2.7 s, so the potato is at scale 0.5 before the 3 s entry ends;
    // Apply starts its own shrinking from the same 0.5.
    TidlowCommon::DelayCallback(
        1.7f, Safe(this, [this] { engine::tween::Scale(potato->transform(), 0.5f, 1).SetEase(Ease::Linear); }));
    for (auto& w : water) TidlowCommon::SetAnimation(w.get(), "idle", true);
    if (water.size() > 1) {
        Alpha(water[0], 0);
        Alpha(water[1], 1);
    }
    // Serves as the goal after a press until the first drag lets Apply replace it.
    goalPos = {0.6522439f, 1.6776704f};
    TidlowCommon::SetAnimation(potato.get(), "game01_tank/move", true);
    entry_ = 0;
    engine::tween::Tweening::To<float>([this] { return entry_; },
                                       Safe(this,
                                            [this](float v) {
                                                entry_ = v;
                                                if (bezier) potatoTr->SetPosition(bezier->GetPointAt(v, 500));
                                            }),
                                       1.0f, 3)
        .SetTarget(this)
        .OnComplete(Safe(this, [this] { OnEntered(); }));
}

void Game14Tank::OnEntered() {
    engine::tween::Tweening::KillTarget(potatoTr.get());
    engine::tween::LocalRotate(potatoTr.get(), {0, 0, 0}, 1);
    TidlowCommon::PlaySound("narr_wonly_29");
    TidlowCommon::SetAnimation(potato.get(), "game01_tank/floating", true);
    Show(guide, true);
    if (gaugeManager) gaugeManager->SetGauge(0, 2);
    TidlowCommon::InitInput(input.get(), true, true, false);
    // Hooked up only now, because a press during the entry would let Update and the curve tween
    // both move potatoTr.
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(Safe(this, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(Safe(this, [this](UserInput*) { OnRelease(); }));
}

void Game14Tank::SetAll(const char* animation) {
    TidlowCommon::SetAnimation(work.get(), animation, true);
    for (auto& w : water) TidlowCommon::SetAnimation(w.get(), animation, true);
}

void Game14Tank::OnPress() {
    Show(guide, false);
    Sfx("toilet_11_particle_01");
    TidlowCommon::SetParticleEmission(tailEffect.get(), true);
    TidlowCommon::SetAnimation(potato.get(), "game01_tank/floating_shake", true);
    SetAll("on");
    movePotato = true;
    Sfx("toilet_11_clean_water");
}

void Game14Tank::OnRelease() {
    StopSfx("toilet_11_particle_01");
    TidlowCommon::SetParticleEmission(tailEffect.get(), false);
    TidlowCommon::SetAnimation(potato.get(), "game01_tank/floating", true);
    SetAll("idle");
    movePotato = false;
    StopSfx("toilet_11_clean_water");
}

// Only moves of the held finger clean: holding still neither cleans nor circles.
void Game14Tank::OnDrag() {
    timer += engine::Time::deltaTime;
    // Past this test timer / timeMax is at most 1; the finished case passes exactly 1 instead of
    // an overshoot.
    if (timer > timeMax) {
        Cleaned();
        Apply(1);
        return;
    }
    TidlowCommon::PlaySound("narr_wonly_30");
    Apply(timer / timeMax);
}

void Game14Tank::Apply(float r) {
    if (water.size() > 1) {
        Alpha(water[0], r);
        Alpha(water[1], 1 - r);
    }
    if (r > 0.5f) {
        // Over the second half the scale falls from 0.5 to 0: r = 0.5 gives 0.5, r = 0.75 gives
        // 0.25 and r = 1 gives 0.
        const float s = (1 - (r - 0.5f) * 2) * 0.5f;
        potato->transform()->SetLocalScale({s, s, s});
    }
    // The falling angle turns the goal clockwise about the world origin; 5 s of rubbing make 7.5
    // radians, a little over one full circle.
    angle -= kTurnRate * engine::Time::deltaTime;
    goalPos = {kRadius * std::cos(angle), kRadius * std::sin(angle)};
    if (gaugeManager) gaugeManager->SetGauge(r);
}

void Game14Tank::Update() {
    if (!movePotato || !potatoTr || !potato) return;
    const engine::Vector3 at = potato->transform()->position();
    const engine::Vector3 goal{goalPos.x, goalPos.y - 0.1f, 0};
    // The gap is measured at the potato's own transform but the step is applied to potatoTr, so an
    // offset between the two is allowed for.
    potatoTr->SetPosition(potatoTr->position() + (goal - at) * kFollow);
}

void Game14Tank::Cleaned() {
    StopSfx("toilet_11_particle_01");
    TidlowCommon::PlaySound("narr_wonly_31");
    TidlowCommon::SetParticleEmission(tailEffect.get(), false);
    Effect(13, {0, 0, 0});
    // Needs no Safe wrapper, as the lambda captures nothing of the stage.
    TidlowCommon::DelayCallback(2, [] { Effect(13, {0, 0, 0}); });
    input->SetEnabled(false);
    StopSfx("toilet_11_clean_water");
    timer = timeMax;
    SetAll("idle");
    if (gaugeManager) gaugeManager->OutGauge();
    Sfx("toilet_11_potato_change");
    TidlowCommon::SetAnimation(waterDrop.get(), "hello", true);
    engine::tween::Scale(waterDrop->transform(), 1, 0.5f).SetEase(Ease::OutBack).OnComplete(Safe(this, [this] {
        TidlowCommon::DelayCallback(1, Safe(this, [this] { Leave(); }));
    }));
}

void Game14Tank::Leave() {
    engine::tween::Scale(waterDrop->transform(), 0.65f, 0.5f).SetEase(Ease::Linear);
    TidlowCommon::SetAnimation(waterDrop.get(), "move", true);
    Sfx("toilet_11_water_pass");
    engine::tween::MoveX(camera.get(), kCameraX, 3).SetEase(Ease::Linear);
    engine::Ref<engine::skeleton::SkeletonAnimation> drop = waterDrop;
    engine::Ref<BezierCurve> path = endBezier;
    // Outlives this stage: the drop is still on its way during the next one.
    auto share = std::make_shared<float>(0.0f);
    // Runs for 4 s while Finish is called after 3, so its state lives in share and the captured
    // refs rather than in members.
    engine::tween::Tweening::To<float>([share] { return *share; },
                                       [share, drop, path](float v) {
                                           *share = v;
                                           if (drop && path) drop->transform()->SetPosition(path->GetPointAt(v, 500));
                                       },
                                       1.0f, 4)
        .SetTarget(waterDrop.get());
    TidlowCommon::DelayCallback(0.5f, Safe(this, [this] {
                                    for (auto& p : pipeRight)
                                        TidlowCommon::SetSkeletonAnimation(p.get(), "in-done", true, true);
                                }));
    TidlowCommon::DelayCallback(1, Safe(this, [] { Sfx("toilet_11_water_appear"); }));
    // Three seconds match the camera move above, so Finish comes as that move ends.
    TidlowCommon::DelayCallback(3, Safe(this, [this] {
                                    StopSfx("toilet_11_water_lapping");
                                    Finish(nullptr);
                                }));
}

}  // namespace Zaridar
