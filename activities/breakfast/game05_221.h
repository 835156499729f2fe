#pragma once
#include "activities/breakfast/game05_202.h"

namespace Zaridar {

// The same for the cut vegetables: its own gauge icon, and the view root stays where the pour
// left it.
class Game05_221 : public Game05_202 {
public:
    Game05_221() { gaugeIcon = 4; }

protected:
    void OnDone() override;
    void AtPeak() override;
};

}  // namespace Zaridar
