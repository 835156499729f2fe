/*
 * Arms the press input and shows the guide; the first press hides the guide, disables the input so
 * no second press counts, and ends the step.
 */
#include "activities/bath/game03_stage01_1.h"

#include "game/common/tidlow_common.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage01_1::GameStart() {
    GameCommon::GameStart();
    TidlowCommon::InitInput(input.get(), true, false, false);
    guide->SetActive(true);
    engine::Ref<Game03Stage01_1> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
        guide->SetActive(false);
        input->SetEnabled(false);
        Finish(input.get());
    }));
}

}  // namespace Zaridar
