#pragma once
// Stage 11 of the washing routine: the laser germ shooter (placeholder: it ends after a short
// pause so the routine can be played through).
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage03_0 : public GameCommon {
public:
    void GameStart() override;
};

}  // namespace Zaridar
