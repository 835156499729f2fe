#pragma once
// Gathering the potato: as for the carrot, but the board stays where it is dropped and every
// piece jumps on an arc into its own place in the tray.
#include "activities/breakfast/game05_213.h"

namespace Zaridar {

class Game05_216 : public Game05_213 {
public:
    static constexpr float kArc = 6;     // the control point above each place
    static constexpr int kOnBoard = 12;  // sorting order while the pieces ride the board

    engine::Ref<engine::GameObject> eff;

    Game05_216() { order = {6, 8, 8, 11, 11, 6, 9, 11}; }

protected:
    void PutOnBoard() override;
    engine::Routine Deliver() override;
};

}  // namespace Zaridar
