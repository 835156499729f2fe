#pragma once
// Spreading: the jar leaves, the knife is dropped onto the toast and pulled down in two strokes,
// each uncovering the jam layer under it through a sprite mask; a second slice covers the toast,
// and after the pause between parts the chain jumps to the table.
#include <array>

#include "engine/core/coroutine.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_304 : public GameCommon {
public:
    // How far below the knife the mask of a stroke sits.
    static constexpr float kMaskBelow = 1.8f;

    std::array<engine::Ref<engine::GameObject>, 2> changeBackground;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> plate;
    std::array<engine::Ref<engine::Transform>, 2> mask;
    engine::Ref<engine::Transform> jam;
    engine::Ref<Morvo::Module::Input::UserInput> knife;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::BoxCollider2D> goal;
    engine::Ref<engine::SpriteRenderer> knifeJam;
    engine::Ref<engine::GameObject> hand1;
    engine::Ref<engine::Transform> bread1;
    engine::Vector2 starPos{};
    std::array<engine::Vector2, 2> knifePos{};
    float endPosY = -1.95f;
    int count = 0;
    engine::Vector3 dragPos{};

    void GameStart() override;
    // One drag event of a stroke at pointer world y: the knife goes down only, clamped to the
    // stroke; reaching the bottom ends the stroke.
    void Stroke(float pointerY);

private:
    engine::Routine Arrive();
    void OnRelease();
    void ArmStroke();
    void EndStroke();
    engine::Routine Ending();
    void MoveMask(int c);
    // The knife's y as last assigned by a stroke: the stroke's end is decided on this value,
    // never on a position read back from the transform.
    float _knifeY = 0;
    std::array<int, 3> _listeners{-1, -1, -1};
    bool _stroking = false;
};

}  // namespace Zaridar
