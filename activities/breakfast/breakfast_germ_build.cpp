// The germ game that ends the breakfast scene.
#include "activities/breakfast/breakfast_build.h"

namespace Zaridar {

// Entries not built yet stay placeholders that pass on.
void BuildGermGame(BreakfastBuild&) {}

}  // namespace Zaridar
