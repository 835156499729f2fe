#pragma once
// Stage 11: the soap is rubbed inside the basin area; bubbles grow and the gauge fills.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"
#include "game/widgets/gauge_manager.h"

namespace engine {
class BoxCollider2D;
}

namespace Zaridar {

class Game11Soap : public GameCommon {
public:
    static constexpr int kBubbles = 16;

    engine::Ref<GaugeManager> gaugeManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;  // the soap
    engine::Ref<engine::skeleton::SkeletonAnimation> hand;
    engine::Ref<engine::BoxCollider2D> box;               // the rubbing area
    std::vector<engine::Ref<engine::Transform>> bubbles;  // the first 16 are used
    engine::Ref<engine::GameObject> handGuide;
    float gaugeMax = 3.5f;
    std::array<int, kBubbles> bubbleIndex{};
    float gaugePower = 0;
    float interval = 0;
    int currentIndex = 0;
    engine::tween::Tween tween;

    void GameStart() override;

private:
    void OnHandIn();
    void ScheduleHint();
    void OnPress();
    void OnDrag();
    void OnRelease();
    bool done_ = false;
};

}  // namespace Zaridar
