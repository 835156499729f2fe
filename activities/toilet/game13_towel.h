#pragma once
// Stage 13: the towel dries every finger; then the muted pause into the mini-game.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game13Towel : public GameCommon {
public:
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] shown at the end
    engine::Ref<engine::skeleton::SkeletonAnimation> hand;
    engine::Ref<Morvo::Module::Input::UserInput> input;  // the towel: child 0 resting, child 1 held
    // Each finger's object name is the hand skeleton's slot of that finger's wetness.
    std::vector<engine::Ref<engine::Transform>> fingers;
    engine::tween::Tween tween;
    std::vector<float> fingerTimer;
    float timerMax = 0.8f;

    static constexpr float kReach = 1;
    // The muted loading pause between the two parts of the routine.
    static constexpr float kPause = 2;

    void GameStart() override;

private:
    void OnPress();
    void OnDrag();
    void OnRelease();
    void Held(bool on);
    void Dried();
    void EndInteraction();
    bool done_ = false;
};

}  // namespace Zaridar
