#pragma once
// Stage 5: the potato greets from the bowl; a tap on it brings back the seat view.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game05FlushTheToilet : public GameCommon {
public:
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] shown, [1] hidden at the peak
    engine::Ref<engine::skeleton::SkeletonAnimation> potato;
    engine::Ref<engine::skeleton::SkeletonAnimation> water;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;

    void GameStart() override;

private:
    void OnPress();
};

}  // namespace Zaridar
