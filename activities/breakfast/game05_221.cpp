#include "activities/breakfast/game05_221.h"

namespace Zaridar {

void Game05_221::OnDone() {}

void Game05_221::AtPeak() {
    // The view root stays where the pour left it.
    stage = {};
    Game05_202::AtPeak();
}

}  // namespace Zaridar
