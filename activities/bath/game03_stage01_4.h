#pragma once
// Bath step 5: the child puts the shower cap on the character's head.
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_4 : public GameCommon {
public:
    // One child per character: the head zone's collider, its child 0 the cap's outline.
    engine::Ref<engine::Transform> capGuideParent;
    // The cap; one child per character look.
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;

    int charIndex = -1;
    engine::Ref<engine::SpriteRenderer> guide;
    engine::tween::Tween tween;

    void GameStart() override;

private:
    void Arm();
    void OnPress();
    void OnRelease();
    void Stick();

    engine::tween::Tween blink_;
};

}  // namespace Zaridar
