#pragma once
// Stage 2 of the washing routine: two toiletries dragged into their outlined places, in
// either order. A miss flies home along a curve.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage01_1 : public GameCommon {
public:
    // Sizes and sorting orders per toiletry: lifted/placed scale, order lifted, placed, returning.
    struct Look {
        float liftedScale;
        int placedOrder;
        int returningOrder;
    };
    static constexpr float kHomeScale = 0.22f;
    static constexpr int kLiftedOrder = 20;
    static constexpr std::array<Look, 2> kLooks{{{0.36f, 6, 5}, {0.37f, 7, 6}}};

    // Outline sprites with their box colliders (the drop areas).
    std::vector<engine::Ref<engine::GameObject>> guide;
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> input;
    std::vector<engine::Ref<engine::Transform>> startPosition;
    std::vector<engine::Ref<engine::Transform>> bezierStart;
    std::vector<engine::Ref<engine::Transform>> bezierCenter;
    engine::tween::Tween tween;
    std::array<bool, 2> check{false, false};

    void GameStart() override;
    void SetTween();
    void KillTween();

private:
    void Pulse(int i);
    void OnPress(int i);
    void OnRelease(int i);
    void Placed(int i);
    void ReturnHome(int i);
    engine::tween::Tween blink_[2];
};

}  // namespace Zaridar
