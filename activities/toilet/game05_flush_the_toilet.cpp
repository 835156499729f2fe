/*
 * Plays a greeting by the potato and the water, then waits for a tap. The press listener is added
 * from the callback of the water's animation, not at the start. The tap turns input off, makes the
 * potato smile and starts a 3 s wait; the white fade that follows changes the background and
 * finishes the stage in its callback.
 */
#include "activities/toilet/game05_flush_the_toilet.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/transform.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game05FlushTheToilet::GameStart() {
    GameCommon::GameStart();
    TidlowCommon::InitInput(input.get(), true, false, false);
    Show(guide, true);
    TidlowCommon::PlaySound(Narr(20));
    TidlowCommon::SetSkeletonAnimation(potato.get(), "game01_toilet/hello-game01_toilet/idle", true, true);
    // The tap counts only once the water has said hello.
    TidlowCommon::SetSkeletonAnimation(
        water.get(), "hello-idle", true, true, Safe(this, [this] {
            input->SetEnabled(true);
            input->onPress.AddListener(Safe(this, [this](Morvo::Module::Input::UserInput*) { OnPress(); }));
        }));
}

void Game05FlushTheToilet::OnPress() {
    TidlowCommon::PlaySound(Narr(21));
    // Turned off before the 3 s wait, so that further taps don't queue a second fade and a second
    // Finish.
    input->SetEnabled(false);
    Show(guide, false);
    Sfx("toilet_3_select");
    Effect(4, potato->transform()->position());
    TidlowCommon::SetAnimation(potato.get(), "game01_toilet/smile", true);
    TidlowCommon::DelayCallback(3, Safe(this, [this] {
                                    TidlowCommon::AdFadeInWithWhite(Safe(this,
                                                                         [this] {
                                                                             // Entry 0 appears and entry 1 goes, the reverse of
                                                                             // the order noted for the list in Game04Try. With
                                                                             // fewer than two entries nothing is switched, but
                                                                             // the stage still finishes.
                                                                             if (changeBackground.size() > 1) {
                                                                                 Show(changeBackground[0], true);
                                                                                 Show(changeBackground[1], false);
                                                                             }
                                                                             Finish(input.get());
                                                                         }),
                                                                    0.8f);
                                }));
}

}  // namespace Zaridar
