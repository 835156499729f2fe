#pragma once
// Stage 12: holding the faucet runs the water; bubbles vanish and droplets show on the hands.
#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game12Water : public GameCommon {
public:
    static constexpr int kBubbles = 16;
    static constexpr int kDroplets = 4;  // per hand

    engine::Ref<Morvo::Module::Input::UserInput> input;  // the faucet's touch target
    engine::Ref<engine::skeleton::SkeletonAnimation> handle;
    engine::Ref<engine::skeleton::SkeletonAnimation> water;
    engine::Ref<engine::skeleton::SkeletonAnimation> hand;
    std::vector<engine::Ref<engine::Transform>> bubbles;
    engine::Ref<engine::Transform> faucet;  // pulses as the hint
    float maxTime = 4;
    float timer = 0;
    bool onSwitch = false;
    std::array<int, kBubbles> bubbleIndex{};
    float interval = 0;
    int currentIndex = 0;
    engine::tween::Tween tween;

    void GameStart() override;

protected:
    void Update() override;

private:
    void OnPress();
    void OnRelease();
    void WaterOff();
    void Rinsed();
    float dropAlpha_ = 0;
};

}  // namespace Zaridar
