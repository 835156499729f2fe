// Toast and jam.
#include "tests/activities/breakfast/breakfast_driver.h"

namespace breakfast_test {

// No stage of this part is built yet: its placeholders pass on by themselves.
void AddToastPlayers(Players&) {}

}  // namespace breakfast_test
