#pragma once
// Putting the peeler onto the potato: as for the carrot, without the board's entrance; the
// peeler comes in turned from the right.
#include "activities/breakfast/game05_210.h"

namespace Zaridar {

class Game05_214 : public Game05_210 {
public:
    static constexpr float kPotatoX = -1.85f;

    engine::Ref<engine::Transform> potato;
    // The board, brought back under the potato when the carrot's gathering left it at the tray.
    engine::Ref<engine::Transform> board;
    engine::Vector3 boardHome{};

protected:
    engine::Routine Arrive() override;
};

}  // namespace Zaridar
