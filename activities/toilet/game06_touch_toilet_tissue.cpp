/*
 * Plays a voice line, waits 1 s, then lets a tap open popup 0. The stage finishes from the popup's
 * callback, not from the tap itself.
 */
#include "activities/toilet/game06_touch_toilet_tissue.h"

#include "activities/toilet/toilet_common.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game06TouchToiletTissue::GameStart() {
    GameCommon::GameStart();
    Sfx(Voice("toilet_4_{0}_done"));
    TidlowCommon::DelayCallback(
        1, Safe(this, [this] {
            TidlowCommon::InitInput(input.get(), true, false, false);
            seq = TidlowCommon::ObjectCommonAnimationNoneTouch(guide.get(), "toilet_4_papaer_guide");
            input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
        }));
}

void Game06TouchToiletTissue::OnPress() {
    input->SetEnabled(false);
    // seq is set by now, because the delayed callback starts the guide animation before it adds
    // the press listener.
    TidlowCommon::StopSequence(seq);
    Sfx("toilet_4_papaer_select_01");
    gamePopupManager->OpenPopup(0, Safe(this, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
