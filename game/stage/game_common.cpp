#include "game/stage/game_common.h"

#include "game/common/tidlow_common.h"

namespace Zaridar {

void GameCommon::Finish(Morvo::Module::Input::UserInput* input) {
    if (input && !input->IsDestroyed()) Top::Common::TidlowCommon::InputRelease(input);
    if (!finish) return;
    // A copy: the callback may start this stage again and so replace `finish` while it runs.
    auto cb = finish;
    cb();
}

void GameCommon::Finish(int /*stage*/, Morvo::Module::Input::UserInput* input) { Finish(input); }

}  // namespace Zaridar
