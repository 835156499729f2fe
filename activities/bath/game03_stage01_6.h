#pragma once
// Bath step 7: the child rubs the shampoo into foam with the bath ball, head first, then body.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_6 : public GameCommon {
public:
    // One child per character; its children are that character's foams, head ones first.
    engine::Ref<engine::Transform> formParent;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::GameObject> eff;
    engine::Ref<engine::SpriteRenderer> guide;
    engine::Ref<engine::Collider2D> guideColl;
    std::vector<engine::Ref<engine::Transform>> guidePosParent;

    // Head foams of tavi, mumo, zeri, pippip and kea.
    std::array<int, 5> upCount{10, 9, 9, 9, 10};
    float countMax = 2.5f;

    std::vector<float> count;
    int stage = 0;
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    engine::tween::Tween tween;

    void GameStart() override;
    void CheckFinish();

private:
    void Arm();
    void OnPress();
    void OnDrag();
    void OnRelease();
    void GuideTo(int part);
    void PartDone();
    engine::Transform* Foam(size_t i) const;
    int HeadCount() const;

    engine::tween::Tween blink_;
};

}  // namespace Zaridar
