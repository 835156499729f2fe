/*
 * Waits for one tap, then hides the guide and hands the end of the stage to the undressing
 * animation's callback. Unlike a timed stage, it has no delay of its own.
 */
#include "activities/toilet/game02_take_off_pants.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game02TakeOffPants::GameStart() {
    TidlowCommon::InitInput(input.get(), true, true, false);
    GameCommon::GameStart();
    Show(guide, true);
    input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
}

void Game02TakeOffPants::OnPress() {
    Show(guide, false);
    Sfx("toilet_2_select");
    Sfx("toilet_2_cloth_off");
    Sfx(Voice("toilet_2_{0}_curious"));
    // The offset is added to the current position: an input at y = -1 gets its effect at y = 0.5.
    Effect(1, input->transform()->position() + engine::Vector3{0, 1.5f, 0});
    input->SetEnabled(false);
    // Both clip names go into one string joined by "-", and Finish runs from the callback passed
    // with it.
    TidlowCommon::SetSkeletonAnimation(charManager->Sk(), Ani("peedance_3") + "-" + Ani("peedance_4"), true, true,
                                       Safe(this, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
