#include "activities/bath/game03_stage02_0.h"

#include "engine/core/debug.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage02_0::GameStart() {
    GameCommon::GameStart();
    engine::Debug::Log("Game03Stage02_0 start");
    TidlowCommon::InitInput(gun.get(), true, false, false);
    engine::Ref<Game03Stage02_0> self(this);
    gun->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
        gun->SetEnabled(false);
        Finish(gun.get());
    }));
}

}  // namespace Zaridar
