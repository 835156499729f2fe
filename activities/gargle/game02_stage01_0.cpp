/*
 * Plays a scripted walk in which a character comes to a first stop, waits for a press, goes on to
 * a second stop and is zoomed in on before the stage finishes. The steps form a chain of
 * callbacks: narration, WalkTo(0), a pause, OnPress, WalkTo(1), another pause, then the zoom.
 * Footstep sounds run beside the chain, driven by events of the character's skeleton.
 */
#include "activities/gargle/game02_stage01_0.h"
#include "engine/core/game_object.h"

#include <fmt/format.h>

#include "activities/gargle/gargle_tools.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
namespace tw = engine::tween;

void Game02Stage01_0::GameStart() {
    GameCommon::GameStart();
    Gargle::LogSession("interaction");
    engine::Ref<Game02Stage01_0> self(this);
    auto* sk = charManager ? charManager->Sk() : nullptr;
    // The subscription is made once per stage object, so starting the stage again does not double
    // the footstep sounds.
    if (sk && sk->state() && !subscribed_) {
        subscribed_ = true;
        sk->state()->Event.AddListener(engine::Guard(
            self, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    }
    if (guide) guide->SetActive(false);
    GameData* d = GameData::Instance();
    // The walk hangs on the narration's callback. The clip number is 33 plus the chosen adult, so
    // a choice of 1 plays narr_wonly_34.
    TidlowCommon::PlaySound(fmt::format("narr_wonly_{0}", 33 + d->selectAdult), 0, engine::Guard(self, [this] {
                                WalkTo(0, [this] {
                                    engine::Ref<Game02Stage01_0> me(this);
                                    TidlowCommon::DelayCallback(
                                        0.5f, engine::Guard(me, [this] {
                                            if (!input) return;
                                            // Input is set up only after the character has arrived
                                            // and half a second has passed, together with the
                                            // guide, so a press cannot cut into the first walk.
                                            TidlowCommon::InitInput(input.get(), true, false, false);
                                            if (guide) guide->SetActive(true);
                                            input->onPress.AddListener(
                                                engine::Guard(engine::Ref<Game02Stage01_0>(this),
                                                              [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
                                        }));
                                });
                            }));
}

void Game02Stage01_0::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name == "footstep") Gargle::Play("wash_1_footstep");
}

// Walks the character to a stop and calls `then` on arrival. With no character or no such stop it
// logs an error and never calls `then`, so the chain halts at that step.
void Game02Stage01_0::WalkTo(int index, std::function<void()> then) {
    auto* sk = charManager ? charManager->Sk() : nullptr;
    if (!sk || index >= static_cast<int>(endPosition.size()) || !endPosition[static_cast<size_t>(index)]) {
        engine::Debug::LogError("Game02Stage01_0: no character or stop to walk to");
        return;
    }
    const GameData* d = GameData::Instance();
    Gargle::Animate(sk, d->GetAniName("walk"), true);
    engine::Ref<Game02Stage01_0> self(this);
    engine::Ref<engine::skeleton::SkeletonAnimation> skRef(sk);
    // The walk takes 1.5 seconds whatever the distance, so stops further apart mean a faster
    // character.
    tw::Move(sk->transform(), endPosition[static_cast<size_t>(index)]->position(), 1.5f)
        .SetEase(tw::Ease::Linear)
        .OnComplete(engine::Guard(self, [skRef, then = std::move(then)] {
            if (skRef) Gargle::Animate(skRef.get(), GameData::Instance()->GetAniName("idle"), true);
            if (then) then();
        }));
}

void Game02Stage01_0::OnPress() {
    Gargle::Play("wash_1_select");
    if (input) {
        Gargle::Effect(0, input->transform()->position());
        // Switched off before the second walk starts, so further presses cannot start another walk
        // or a second finish.
        input->SetEnabled(false);
    }
    if (guide) guide->SetActive(false);
    WalkTo(1, [this] {
        engine::Ref<Game02Stage01_0> self(this);
        TidlowCommon::DelayCallback(
            1, engine::Guard(self, [this] {
                auto* sk = charManager ? charManager->Sk() : nullptr;
                // The character's drop, the stage's move and its scaling all last one second at
                // linear speed, so they read as a single camera zoom. The end of the scaling
                // finishes the stage.
                if (sk) tw::LocalMoveY(sk->transform(), -6.5f, 1).SetEase(tw::Ease::Linear);
                Gargle::Play("wash_1_zoom");
                if (!stage) return;
                tw::MoveY(stage.get(), 0.52f, 1).SetEase(tw::Ease::Linear);
                tw::Scale(stage.get(), 2.7678f, 1)
                    .SetEase(tw::Ease::Linear)
                    .OnComplete(engine::Guard(engine::Ref<Game02Stage01_0>(this), [this] { Finish(input.get()); }));
            }));
    });
}

}  // namespace Zaridar
