#pragma once
// Bath step 10: the child drags the pajamas onto the character.
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_9 : public GameCommon {
public:
    // The pajamas; one child per character look.
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Collider2D> coll;

    void GameStart() override;

private:
    void Arm();
    void OnPress();
    void OnRelease();
};

}  // namespace Zaridar
