/*
 * Stands in for a stage by logging its name, optionally swapping two recipe choices, and then
 * jumping or finishing after a short delay.
 */
#include "activities/breakfast/game05_placeholder.h"

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/debug.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

void Game05_Placeholder::GameStart() {
    GameCommon::GameStart();
    ++visits;
    engine::Debug::Log("Breakfast: " + stageClass + " is not built yet; passing on");
    if (swapDrinkAndFifth) {
        auto& s = GameData::Instance()->stage05Select;
        // Exclusive-or swap without a temporary: with s[3] = 2 and s[4] = 5, s[4] becomes 7, s[3]
        // becomes 5 and s[4] ends as 2.
        s[4] = s[4] ^ s[3];
        s[3] = s[4] ^ s[3];
        s[4] = s[4] ^ s[3];
    }
    engine::Ref<Game05_Placeholder> self(this);
    Top::Common::TidlowCommon::DelayCallback(0.1f, engine::Guard(self, [this] {
                                                 if (jump)
                                                     Breakfast::Jump(this, jump());
                                                 else
                                                     Finish(nullptr);
                                             }));
}

}  // namespace Zaridar
