/*
 * Plays a farewell between the potato and the character, brings the room to its resting place, and
 * then lets a tap walk the character to endPosition. Control passes through tween, timer and
 * animation callbacks: GameStart, OnBubbleUp, OnHappy, then OnPress. Input is set up only after
 * the room has stopped moving. The walk ends in a white fade whose callback swaps the background
 * and finishes the stage.
 */
#include "activities/toilet/game10_to_basin.h"

#include "activities/toilet/toilet_common.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;
using namespace Toilet;

void Game10ToBasin::GameStart() {
    GameCommon::GameStart();
    // Cleared on each start; a value left at true would stop the stage at the "happy" animation.
    happyDone_ = false;
    TidlowCommon::SetAnimation(potato.get(), Ani("idle"), true);
    engine::tween::Scale(talk.get(), 1, 0.3f).SetEase(Ease::OutBack).OnComplete(Safe(this, [this] { OnBubbleUp(); }));
}

void Game10ToBasin::OnBubbleUp() {
    TidlowCommon::PlaySound(Narr(22));
    Sfx("toilet_6_flush");
    Effect(15, effPos->position());
    TidlowCommon::SetAnimation(potato.get(), Ani("bye"), true);
    TidlowCommon::DelayCallback(1, Safe(this, [this] {
                                    Effect(17, talk->position());
                                    // The bubble shrinks over 0.3 s while the voice and "happy"
                                    // already start; nothing waits for it.
                                    engine::tween::Scale(talk.get(), 0, 0.3f).SetEase(Ease::InBack);
                                    Sfx(Voice("toilet_6_{0}_flush"));
                                    // "happy" loops; only its first completion moves the stage on.
                                    TidlowCommon::SetSkeletonAnimation(charManager->Sk(), Ani("happy"), true, false,
                                                                       Safe(this, [this] {
                                                                           // A second pass would run the room tweens again and
                                                                           // add another press listener.
                                                                           if (happyDone_) return;
                                                                           happyDone_ = true;
                                                                           OnHappy();
                                                                       }));
                                }));
}

void Game10ToBasin::OnHappy() {
    CharAnim(charManager->Sk(), "idle");
    engine::tween::MoveX(stage.get(), 0, 0.5f).SetEase(Ease::Linear);
    // Move and scale both take 0.5 s, so waiting for the scale alone is enough to have the room at
    // rest before the guide appears and presses count.
    engine::tween::Scale(stage.get(), 1, 0.5f).SetEase(Ease::Linear).OnComplete(Safe(this, [this] {
        Show(guide, true);
        TidlowCommon::InitInput(input.get(), true, false, false);
        input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
    }));
}

void Game10ToBasin::OnPress() {
    Sfx("toilet_7_select");
    Show(guide, false);
    input->SetEnabled(false);
    charManager->TurnLeft();
    Effect(0, input->transform()->position());
    // Added before "walk" starts, so the first footstep is heard too.
    charManager->Sk()->state()->Event.AddListener(
        Safe(this, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    CharAnim(charManager->Sk(), "walk");
    // The same time whatever the distance.
    engine::tween::Move(charManager->transform(), endPosition->position(), kWalkTime)
        .SetEase(Ease::Linear)
        .OnComplete(Safe(this, [this] {
            CharAnim(charManager->Sk(), "idle");
            TidlowCommon::DelayCallback(1, Safe(this, [this] {
                                            TidlowCommon::AdFadeInWithWhite(Safe(this,
                                                                                 [this] {
                                                                                     SwapBackground(changeBackground);
                                                                                     Finish(input.get());
                                                                                 }),
                                                                            0.8f);
                                        }));
        }));
}

void Game10ToBasin::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    // The sound follows the animation's own events rather than a timer, so it stays in step with
    // the feet.
    if (e.name == "footstep") Sfx("toilet_7_footstep");
}

}  // namespace Zaridar
