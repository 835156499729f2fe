#pragma once
// Bath step 2: one tap on the guide.
#include "engine/core/game_object.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_1 : public GameCommon {
public:
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;

    void GameStart() override;
};

}  // namespace Zaridar
