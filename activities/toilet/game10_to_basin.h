#pragma once
// Stage 10: the potato says bye, the room zooms out and a tap walks the character to the basin.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game10ToBasin : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] shown at the peak
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<engine::Transform> effPos;
    engine::Ref<engine::skeleton::SkeletonAnimation> potato;
    engine::Ref<engine::Transform> talk;  // the potato's speech bubble

    static constexpr float kWalkTime = 2.5f;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void OnBubbleUp();
    void OnHappy();
    void OnPress();
    bool happyDone_ = false;
};

}  // namespace Zaridar
