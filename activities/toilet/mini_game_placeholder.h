#pragma once
// Stands in for a mini-game stage that is not built yet: it reports its end after a short
// pause, so the routine still runs from the hub to the reward.
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace Zaridar::Toilet {

class MiniGamePlaceholder : public GameCommon {
public:
    float seconds = 1;
    void GameStart() override;

private:
    engine::tween::Tween timer_;
};

}  // namespace Zaridar::Toilet
