#pragma once
// Stage 2: a tap on the character takes the trousers off.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02TakeOffPants : public GameCommon {
public:
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;

    void GameStart() override;

private:
    void OnPress();
};

}  // namespace Zaridar
