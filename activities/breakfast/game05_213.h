#pragma once
// Gathering the carrot: the child drags the cutting board with its eight pieces onto the tray;
// holding gathers the pieces, a miss scatters them again while the board flies home.
#include <array>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace Zaridar {

class Game05_213 : public GameCommon {
public:
    static constexpr int kPieces = 8;
    static constexpr float kGathered = 0.9f;
    static constexpr engine::Vector3 kOverTray{4.2f, -1.318f, 0};

    engine::Ref<Morvo::Module::Input::UserInput> move;
    std::array<engine::Ref<engine::GameObject>, kPieces> carrotPiece;
    engine::Ref<engine::Collider2D> goal;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::SpriteRenderer> guide;
    engine::tween::Tween tween;
    std::array<int, kPieces> order{7, 7, 10, 10, 7, 7, 10, 10};
    // The tray comes up beside the board when it is not there yet.
    engine::Ref<engine::Transform> trayIn;
    engine::Vector3 trayAt{};

    void GameStart() override;
    void SetGuide(bool on);
    void GatherPiece();
    void ScatterPiece();

protected:
    virtual void PutOnBoard();
    // The hit after the orders are set and the stick sound has played.
    virtual engine::Routine Deliver();
    // Effect 4, the squash, and after 0.5 s the pieces go to `parent` and the stage ends.
    engine::Routine Settle();

private:
    void OnPress();
    void OnRelease();
    void ToLayout(int child, float scale);
    engine::tween::Tween blink_;
};

}  // namespace Zaridar
