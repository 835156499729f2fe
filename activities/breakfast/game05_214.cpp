/*
 * Slides the board, potato and knife into place and arms the placing only after the knife has
 * stopped. The board and potato moves aren't awaited, but they also last 0.5 s. Without a knife
 * the routine ends before arming.
 */
#include "activities/breakfast/game05_214.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;

engine::Routine Game05_214::Arrive() {
    if (board && (board->position() - boardHome).magnitude() > 1e-3f)
        engine::tween::Move(board.get(), boardHome, 0.5f).SetEase(Ease::OutBack);
    if (potato) engine::tween::MoveX(potato.get(), kPotatoX, 0.5f).SetEase(Ease::OutBack);
    TidlowCommon::PlaySound("eff_4_peeler_appear");
    if (!knife) co_return;
    // Starting at the parked height leaves only x to animate.
    knife->transform()->SetPosition({10, kParked.y, 0});
    knife->transform()->SetEulerAngles({0, 0, -60});
    co_await engine::tween::MoveX(knife->transform(), kParked.x, 0.5f).SetEase(Ease::OutBack).Completion();
    ArmPlacing([this] { Placed(); });
}

}  // namespace Zaridar
