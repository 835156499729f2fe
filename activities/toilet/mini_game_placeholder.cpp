#include "activities/toilet/mini_game_placeholder.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/common/tidlow_common.h"

namespace Zaridar::Toilet {

void MiniGamePlaceholder::GameStart() {
    GameCommon::GameStart();
    engine::Debug::Log("Toilet: " + gameObject()->name + " is a placeholder; it passes on");
    timer_.Kill();
    // The manager installs `finish` after GameStart returns, so the end comes later.
    timer_ = Top::Common::TidlowCommon::DelayCallback(seconds, Safe(this, [this] { Finish(nullptr); }));
}

}  // namespace Zaridar::Toilet
