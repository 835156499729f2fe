// Toast and jam of the breakfast scene.
#include "activities/breakfast/breakfast_build.h"

namespace Zaridar {

// Entries not built yet stay placeholders that pass on.
void BuildToastBranch(BreakfastBuild&) {}

}  // namespace Zaridar
