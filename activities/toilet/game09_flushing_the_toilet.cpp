/*
 * Shows a hint on the lever and waits for a tap, which turns the lever, brings it back and closes
 * the popup. The steps after the tap are timed from the end of the first turn, and the popup's
 * callback finishes the stage.
 */
#include "activities/toilet/game09_flushing_the_toilet.h"

#include "activities/toilet/toilet_common.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game09FlushingTheToilet::GameStart() {
    GameCommon::GameStart();
    engine::Transform* t = input->transform();
    tween = TidlowCommon::SetNoneTouch(t, 1.1f, "toilet_6_lever_guide");
    TidlowCommon::ObjectNoneTouch(t, 1.05f, 0.2f);
    Sfx("toilet_6_lever_guide");
    TidlowCommon::InitInput(input.get(), true, false, false);
    input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
}

void Game09FlushingTheToilet::OnPress() {
    Sfx("toilet_6_lever_select_02");
    input->SetEnabled(false);
    // Stops the hint before the lever reacts.
    tween.Kill();
    Effect(5, input->transform()->position());
    Sfx("toilet_6_particle");
    engine::tween::LocalRotate(lever.get(), {0, 0, kLeverAngle}, 0.3f).OnComplete(Safe(this, [this] {
        // Both delays start together once the lever is down. The return runs from 0.5 s to 0.8 s
        // and the popup is told to close at 1 s, so the lever is back at rest first.
        TidlowCommon::DelayCallback(0.5f, Safe(this, [this] {
                                        engine::tween::LocalRotate(lever.get(), {0, 0, 0}, 0.3f);
                                    }));
        TidlowCommon::DelayCallback(
            1, Safe(this, [this] { gamePopupManager->ClosePopup(Safe(this, [this] { Finish(input.get()); })); }));
    }));
}

}  // namespace Zaridar
