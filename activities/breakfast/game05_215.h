#pragma once
// Peeling the potato: the carrot's four strokes, without a leafy top.
#include "activities/breakfast/game05_211.h"

namespace Zaridar {

class Game05_215 : public Game05_211 {
protected:
    engine::Vector3 LowerStart() const override { return {-2.28f, -0.631f, 0}; }
    void TurnOver() override;
    engine::Routine LastStroke() override;
};

}  // namespace Zaridar
