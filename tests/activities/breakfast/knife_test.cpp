// The knife branch: peeling, slicing and gathering.
#include "tests/activities/breakfast/breakfast_driver.h"

namespace breakfast_test {

// No stage of this part is built yet: its placeholders pass on by themselves.
void AddKnifePlayers(Players&) {}

}  // namespace breakfast_test
