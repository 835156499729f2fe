// The whole routine and the pause between its parts.
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

TEST_F(BathTest, ElevenStepsPlayThroughToTheMiniGame) {
    Open(2);
    PlayTo(11);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace bathtest
