/*
 * Plays the character's way off the seat as a chain without any touch: wiping, a jump to endPos, a
 * short idle, then popup 1. Each animation's callback starts the next step, and the popup's
 * callback finishes the stage.
 */
#include "activities/toilet/game08_wipe.h"

#include "activities/toilet/toilet_common.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game08Wipe::GameStart() {
    GameCommon::GameStart();
    Sfx("toilet_5_paper_use");
    TidlowCommon::SetSkeletonAnimation(charManager->Sk(), Ani("sit_wipe"), false, false,
                                       Safe(this, [this] { OnWiped(); }));
}

void Game08Wipe::OnWiped() {
    auto* sk = charManager->Sk();
    Sfx("toilet_5_jump");
    // Added before "down" starts, so that its "timing" event is not missed.
    sk->state()->Event.AddListener(
        Safe(this, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    // The jump moves the transform in one hop of a third of a second, while "down" animates the
    // skeleton. The chain goes on from the animation's callback, not from the end of this tween.
    engine::tween::Jump(charManager->transform(), endPos->position(), 0.3333f, 2.0f, 1);
    TidlowCommon::SetSkeletonAnimation(
        sk, Ani("down"), false, false, Safe(this, [this] {
            CharAnim(charManager->Sk(), "idle");
            TidlowCommon::DelayCallback(0.5f, Safe(this, [this] {
                                            gamePopupManager->OpenPopup(1, Safe(this, [this] { Finish(input.get()); }));
                                        }));
        }));
}

void Game08Wipe::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    // Faces right for the rest of the way down.
    if (e.name == "timing") charManager->transform()->SetLocalScale({-1, 1, 1});
}

}  // namespace Zaridar
