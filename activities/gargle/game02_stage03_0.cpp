#include "engine/core/game_object.h"
#include "activities/gargle/game02_stage03_0.h"

#include "game/common/tidlow_common.h"

namespace Zaridar {

void Game02Stage03_0::GameStart() {
    GameCommon::GameStart();
    engine::Ref<Game02Stage03_0> self(this);
    Top::Common::TidlowCommon::DelayCallback(1, engine::Guard(self, [this] { Finish(nullptr); }));
}

}  // namespace Zaridar
