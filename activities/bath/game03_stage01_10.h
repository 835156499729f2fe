#pragma once
// Bath step 11: the child holds the hair dryer on the character for 5 s in all; then the
// interaction part ends behind a short silent loading overlay and the scenery changes.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_10 : public GameCommon {
public:
    // Entry 0 the bath room's scenery, entry 1 the mini-game's.
    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    // One child per character: where the drying effect plays.
    engine::Ref<engine::Transform> effPosParent;

    engine::Ref<engine::skeleton::SkeletonAnimation> dry;
    bool isClick = false;
    float timer = 0;
    engine::tween::Tween tween;

    void GameStart() override;

protected:
    void Update() override;

private:
    void Arm();
    void OnPress();
    void OnRelease();
    void Dried();
    void Joy();
    void EndInteraction();
    void Face();
};

}  // namespace Zaridar
