// The table of the breakfast scene: setting it, feeding, clearing and the dishwasher.
#include "activities/breakfast/breakfast_build.h"

namespace Zaridar {

// Entries not built yet stay placeholders that pass on.
void BuildTableBranch(BreakfastBuild&) {}

}  // namespace Zaridar
