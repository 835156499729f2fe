#pragma once
// Bath step 4: the tub fills; the child drags the character into it; the character jumps in
// and the view zooms onto the tub.
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_3 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> bathtub;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::SpriteRenderer> guideSprite;
    engine::Ref<engine::Collider2D> coll;
    // Entry 0 the start, entry 1 the control point of the jump.
    std::vector<engine::Ref<engine::Transform>> bezier;
    engine::Ref<engine::Transform> endPosParent;
    engine::Ref<engine::GameObject> handGuide;

    engine::Vector3 initPos;
    engine::tween::Tween tween;

    void GameStart() override;
    void SetTween();
    void KillTween();

private:
    void OnPress();
    void OnRelease();
    void Jump();

    engine::tween::Tween blink_;
};

}  // namespace Zaridar
