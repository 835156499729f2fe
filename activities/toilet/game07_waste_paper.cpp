/*
 * Takes the paper through two gestures on the same input: a downward pull that unwinds it, then a
 * tap that tears it. Input is off while either animation plays, and each animation's callback
 * starts the next step. The last one closes the popup, whose callback finishes the stage.
 */
#include "activities/toilet/game07_waste_paper.h"

#include "activities/toilet/toilet_common.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

void Game07WastePaper::GameStart() {
    GameCommon::GameStart();
    // Drags are read, the paper stays.
    TidlowCommon::InitInput(input.get(), true, true, false);
    Show(guide, true);
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(Safe(this, [this](UserInput*) { OnDrag(); }));
}

void Game07WastePaper::OnPress() {
    Show(guide, false);
    pos = TidlowCommon::GetMouseWorldPosition(camera.get()).y;
}

void Game07WastePaper::OnDrag() {
    // Measured from the latest press, so short pulls don't add up. After a press at y 0.5 the
    // pointer must go below -0.5; exactly -0.5 is not enough.
    if (TidlowCommon::GetMouseWorldPosition(camera.get()).y >= pos - kPull) return;
    input->SetEnabled(false);
    // Without this, the tap that tears would also run OnPress, and later drags could unwind the
    // paper again.
    input->RemoveAllListeners();
    Effect(5, {0, 0, 0});
    Sfx("toilet_4_paper_roll");
    TidlowCommon::SetSkeletonAnimation(paper.get(), "unwind", false, false, Safe(this, [this] { OnUnwound(); }));
}

void Game07WastePaper::OnUnwound() {
    Show(guideTouch, true);
    input->SetEnabled(true);
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnTear(); }));
}

void Game07WastePaper::OnTear() {
    Show(guideTouch, false);
    input->SetEnabled(false);
    Effect(5, {0, 0, 0});
    Sfx("toilet_4_paper_pear");
    TidlowCommon::SetSkeletonAnimation(paper.get(), "tear", false, false, Safe(this, [this] {
                                           gamePopupManager->ClosePopup(Safe(this, [this] { Finish(input.get()); }));
                                       }));
}

}  // namespace Zaridar
