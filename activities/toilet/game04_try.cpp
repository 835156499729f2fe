/*
 * Runs a tapping stage: each press pushes a level up, frame updates drain it, and a press that
 * finds it at 1 or more ends the stage. Presses and updates share touchGauge and gameState; once
 * gameState is false the drain stops and the level stays put. A separate timer, restarted on every
 * push, brings the guide back when no press comes. The ending waits 3 s, then swaps the background
 * and finishes inside the fade's callback.
 */
#include "activities/toilet/game04_try.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game04Try::GameStart() {
    GameCommon::GameStart();
    TidlowCommon::InitInput(input.get(), true, false, false);
    Show(guide, true);
    touchGauge = 0;
    gameState = true;
    if (gauge) {
        gauge->SelectGauge(1);
        gauge->SetGaugeSprite(0);
        gauge->SetGauge(0.0f);
        gauge->InGauge();
    }
    firstTouch = true;
    SetNoneTouch();
    input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
}

void Game04Try::SetNoneTouch() {
    // Killing the old timer first keeps a single hint loop alive, so each push starts the 4 s wait
    // afresh.
    tween.Kill();
    tween = engine::tween::Tweening::DelayedCall(4, Safe(this, [this] { Show(guide, true); })).SetLoops(-1);
}

void Game04Try::KillNoneTouch() {
    tween.Kill();
    Show(guide, false);
}

void Game04Try::Update() {
    if (gameState && touchGauge > 0) {
        // Without presses, the first push of 0.14 is gone in about 4.7 s at 0.03 per second. The
        // drain also works above 1: a level of 1.02 is back at 1 after about 0.67 s, and a press
        // after that pushes again instead of ending the stage.
        touchGauge -= kDecayPerSecond * engine::Time::deltaTime;
        if (touchGauge < 0) touchGauge = 0;
    }
    if (gauge) gauge->SetGauge(touchGauge);
}

void Game04Try::OnPress() {
    KillNoneTouch();
    auto* sk = charManager->Sk();
    if (gameState && touchGauge < 1) {
        const engine::Vector2 r = TidlowCommon::RnadomVec(1, 1);
        Effect(2, input->transform()->position() + engine::Vector3{r.x, 1 + r.y, 0});
        CharAnim(sk, "sit_try");
        Sfx(Voice("toilet_2_{0}_strength"));
        // Restarts the 0.5 s return to idle, so in quick tapping an earlier timer can't cut the
        // newer "sit_try" short.
        tweenTouch.Kill();
        tweenTouch = TidlowCommon::DelayCallback(0.5f, Safe(this, [this] { CharAnim(charManager->Sk(), "sit_idle"); }));
        // Not clamped: a push may carry the level past 1; only the next press at full level ends.
        if (firstTouch) {
            touchGauge += kFirstPush;
            firstTouch = false;
        } else {
            touchGauge += engine::Random::Range(0.03f, 0.05f);
        }
        SetNoneTouch();
    } else if (touchGauge >= 1) {
        input->SetEnabled(false);
        touchGauge = 1;
        gameState = false;
        if (gauge) gauge->OutGauge();
        Sfx(Voice("toilet_2_{0}_relax"));
        engine::Camera* cam = engine::Camera::main();
        const engine::Vector2 bottom =
            cam ? TidlowCommon::ViewportToWorldPoint(cam, {0.5f, 0, 0}) : engine::Vector2{0, 0};
        Effect(3, {bottom.x, bottom.y, 0});
        CharAnim(sk, "sit_happy");
        // A return to idle still pending from the last push would replace "sit_happy".
        tweenTouch.Kill();
        TidlowCommon::DelayCallback(3, Safe(this, [this] {
                                        TidlowCommon::AdFadeInWithWhite(Safe(this,
                                                                             [this] {
                                                                                 SwapBackground(changeBackground);
                                                                                 Finish(input.get());
                                                                             }),
                                                                        0.8f);
                                    }));
    }
}

}  // namespace Zaridar
