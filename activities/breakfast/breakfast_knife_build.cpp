// The knife branch of the breakfast scene: peeling, slicing and gathering.
#include "activities/breakfast/breakfast_build.h"

namespace Zaridar {

// Entries not built yet stay placeholders that pass on.
void BuildKnifeBranch(BreakfastBuild&) {}

}  // namespace Zaridar
