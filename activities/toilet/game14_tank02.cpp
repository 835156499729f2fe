/*
 * Plays a closing scene as a chain of callbacks: once the landing animation reports back, the drop
 * moves for 2 s to endPos, says bye, and Finish follows 4 s later.
 */
#include "activities/toilet/game14_tank02.h"

#include "activities/toilet/toilet_common.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;
using namespace Toilet;

void Game14Tank02::GameStart() {
    GameCommon::GameStart();
    Sfx("toilet_11_water_plop");
    TidlowCommon::SetSkeletonAnimation(
        waterDrop.get(), "landing", false, false, Safe(this, [this] {
            TidlowCommon::SetAnimation(waterDrop.get(), "move_2", true);
            const engine::Vector3 p = endPos->position();
            TidlowCommon::DoMoveHorizontal(waterDrop->transform(), p.x, p.y, 2, Safe(this, [this] {
                                               TidlowCommon::PlaySound("narr_wonly_32");
                                               TidlowCommon::SetAnimation(waterDrop.get(), "bye", true);
                                               Sfx("toilet_11_particle_03");
                                               // The x of 15.6 is the same as Game14Tank::kCameraX,
                                               // to which that stage moves the camera, so the
                                               // effect shows there.
                                               Effect(16, {15.6f, 0, 0});
                                               TidlowCommon::DelayCallback(4, Safe(this, [this] { Finish(nullptr); }));
                                           }));
        }));
}

}  // namespace Zaridar
