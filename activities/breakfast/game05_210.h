#pragma once
// Putting the peeler onto the carrot: the board and the carrot come in, and the child drags the
// peeler onto the carrot. `PeelerStage` holds the placing that the peeling stages share.
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zaridar {

class PeelerStage : public GameCommon {
public:
    // Where a placed peeler rests: the start of the upper stroke.
    static constexpr engine::Vector3 kPlaced{-2.168f, 0.423f, 0};
    static constexpr engine::Vector3 kParked{4.13f, 0.77f, 0};
    static constexpr float kReturn = 0.3f;

    engine::Ref<Morvo::Module::Input::UserInput> knife;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::SpriteRenderer> guide;
    engine::tween::Tween tween;
    engine::Vector3 firstPos{};

protected:
    // Hint loop, `firstPos`, the peeler armed to follow the finger; `placed` runs once the peeler
    // has turned upright and moved onto the vegetable.
    void ArmPlacing(std::function<void()> placed);

private:
    void PlacePress();
    void PlaceRelease();
    std::function<void()> placed_;
    engine::tween::Tween blink_;
};

class Game05_210 : public PeelerStage {
public:
    static constexpr float kBoardY = -0.455f;
    static constexpr float kCarrotX = -1.588f;

    engine::Ref<engine::Transform> tray;
    engine::Ref<engine::Transform> carrot;

    void GameStart() override;

protected:
    // The board, then the carrot and the peeler, then the placing.
    virtual engine::Routine Arrive();
    void Placed();
};

}  // namespace Zaridar
