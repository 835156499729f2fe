#pragma once
// Bath step 9: the character jumps out of the tub and the child dries the water drops with
// the towel.
#include <vector>

#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_8 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    // Start, control and end of the jump out of the tub.
    std::vector<engine::Ref<engine::Transform>> bezier;

    // The character's drop objects, named like its drop slots, in hierarchy order.
    std::vector<engine::Ref<engine::Transform>> waters;
    std::vector<float> watersTimer;
    engine::tween::Tween tween;

    void GameStart() override;
    // The towel's own completion test: acts once no drop is left wet.
    void Finish();
    using GameCommon::Finish;

private:
    void CollectWaters();
    void Arm();
    void OnPress();
    void OnDrag();
    void OnRelease();
    engine::skeleton::SkeletonAnimation* Towel() const;

    bool done_ = false;
};

}  // namespace Zaridar
