#pragma once
// Into the toaster: the board and the rest of the loaf leave, the toaster comes in, and the two
// slices (dragged together by their common parent) are dropped into its slots.
#include <array>

#include "engine/core/coroutine.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_301 : public GameCommon {
public:
    static constexpr float kToasterY = -0.873f;
    static constexpr float kWaitY = 1.61f;

    // 0 and 1: the slices; 2: the rest of the loaf.
    std::array<engine::Ref<engine::Transform>, 3> bread;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> toast;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Collider2D> goal;
    std::array<float, 2> posX{4.671f, 4.171f};
    std::array<engine::Vector2, 2> endPos{};
    std::array<engine::Vector2, 2> centerPos{};
    engine::Vector2 starPos{};
    engine::tween::Tween tween;

    void GameStart() override;

private:
    engine::Routine Arrive();
    void OnPress();
    void OnRelease();
    void Arm();
    bool _listening = false;
};

}  // namespace Zaridar
