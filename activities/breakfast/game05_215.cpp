/*
 * Supplies two steps of the inherited peeling: SetTouch follows a turn-over after 0.6666 s, and
 * the last stroke ends by dropping the knife 8 units from wherever it stopped, with Finish held
 * back until that move is over.
 */
#include "activities/breakfast/game05_215.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;

void Game05_215::TurnOver() {
    engine::Ref<Game05_215> self(this);
    TidlowCommon::DelayCallback(0.6666f, engine::Guard(self, [this] { SetTouch(); }));
}

engine::Routine Game05_215::LastStroke() {
    TidlowCommon::PlaySound("eff_4_peeler_disappear");
    co_await engine::tween::MoveY(knife->transform(), -8, 0.5f).SetRelative().SetEase(Ease::InBack).Completion();
    Finish(knife.get());
}

}  // namespace Zaridar
