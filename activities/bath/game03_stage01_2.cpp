/*
 * Picks one of two faucets at random and counts down while it is held. GameStart opens the popup,
 * whose callback wires the handles; Update turns the held one, lowers timer and places the arrow
 * from it, so timer holds the whole progress. Below zero, Full locks the faucet, closes the popup
 * and ends the step.
 */
#include "activities/bath/game03_stage01_2.h"

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// Null when rand has no entry in input. Callers use the result directly, so input must hold both
// handles before GameStart.
UserInput* Game03Stage01_2::Right() const {
    return rand >= 0 && rand < static_cast<int>(input.size()) ? input[static_cast<size_t>(rand)].get() : nullptr;
}

void Game03Stage01_2::GameStart() {
    GameCommon::GameStart();
    rand = engine::Random::Range(0, 2);
    // The sign picks the side the arrow comes from: -2.16 for faucet 0, 2.16 for faucet 1.
    width = rand == 0 ? -2.16f : 2.16f;
    engine::Vector3 p = arrow->localPosition();
    p.x = width;
    arrow->SetLocalPosition(p);
    Play("popup_open");
    Play("bath_2_water");
    Ref<Game03Stage01_2> self(this);
    gamePopupManager->OpenPopup(0, engine::Guard(self, [this] { OnPopupOpen(); }));
}

void Game03Stage01_2::StartHint() {
    tween = TidlowCommon::SetNoneTouch(Right()->transform(), 1.1f, "bath_4_cap_guide");
}

void Game03Stage01_2::OnPopupOpen() {
    Ref<Game03Stage01_2> self(this);
    for (size_t i = 0; i < input.size(); ++i) {
        UserInput* faucet = input[i].get();
        TidlowCommon::InitInput(faucet, true, false, false);
        if (static_cast<int>(i) == rand) {
            faucet->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
            faucet->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
        } else {
            faucet->onPress.AddListener(engine::Guard(self, [this](UserInput* u) { Wrong(u); }));
        }
    }
    StartHint();
}

void Game03Stage01_2::Wrong(UserInput* faucet) {
    Play("bath_2_faucet_wrong");
    // The shake is a relative move, so a press during it would start another from a shifted place;
    // the faucet stays off until both 0.2 s loops are over.
    faucet->SetEnabled(false);
    Ref<UserInput> ref(faucet);
    engine::tween::LocalMoveX(faucet->transform(), 0.2f, 0.2f)
        .SetRelative()
        .SetEase(curve)
        .SetLoops(2, engine::tween::LoopType::Restart)
        .OnComplete([ref] {
            if (ref) ref->SetEnabled(true);
        });
}

void Game03Stage01_2::OnPress() {
    Effect(2, Right()->transform()->position());
    tween.Kill();
    isTouch = true;
    Play("bath_2_faucet");
    Play("bath_2_faucet_particle");
}

void Game03Stage01_2::OnRelease() {
    Stop("bath_2_faucet");
    Stop("bath_2_faucet_particle");
    if (EffectManager::Exist()) EffectManager::Instance()->StopEffect(2);
    // timer keeps its value, so the next hold continues where this one ended.
    isTouch = false;
    StartHint();
}

void Game03Stage01_2::Update() {
    if (!isTouch) return;
    UserInput* faucet = Right();
    const float dt = engine::Time::deltaTime;
    faucet->transform()->Rotate({0, 0, -200.0f * dt});
    timer -= dt;
    // Full sets timer to 0 before the arrow is placed, so it lands on 0 and not past it. Halfway,
    // with timer at 1.5 and width at 2.16, x is 1.08.
    if (timer < 0) Full();
    engine::Vector3 p = arrow->position();
    p.x = width * timer / timeMax;
    arrow->SetPosition(p);
}

void Game03Stage01_2::Full() {
    Stop("bath_2_faucet_particle");
    Stop("bath_2_faucet");
    Play("bath_2_gauge_particle");
    if (EffectManager::Exist()) EffectManager::Instance()->StopEffect(2);
    isTouch = false;
    Right()->SetEnabled(false);
    timer = 0;
    Effect(1, arrow->position());
    Ref<Game03Stage01_2> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    // The water sound from GameStart runs until here, whether or
                                    // not the faucet is being held.
                                    Stop("bath_2_water");
                                    Play("popup_close");
                                    Ref<Game03Stage01_2> me(this);
                                    gamePopupManager->ClosePopup(engine::Guard(me, [this] { Finish(Right()); }));
                                }));
}

}  // namespace Zaridar
