#pragma once
// Bath step 12: the water-gun mini-game. For now the scene shows the mini-game's scenery and
// its gun, and a tap on the gun ends the routine.
#include "engine/core/game_object.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage02_0 : public GameCommon {
public:
    engine::Ref<Morvo::Module::Input::UserInput> gun;

    void GameStart() override;
};

}  // namespace Zaridar
