#pragma once
// A breakfast stage not built yet: it passes straight on (or jumps where its stage jumps), so
// the recipe chain runs end to end. The table-setting entry also swaps the last two choices,
// as the table stage does when it starts.
#include <functional>
#include <string>

#include "game/stage/game_common.h"

namespace Zaridar {

class Game05_Placeholder : public GameCommon {
public:
    std::string stageClass;     // the stage this entry stands for
    std::function<int()> jump;  // the index to jump to; empty to pass on
    bool swapDrinkAndFifth = false;
    int visits = 0;

    void GameStart() override;
};

}  // namespace Zaridar
