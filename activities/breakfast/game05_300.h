#pragma once
// Slicing the bread: the board and the loaf come in, and two downward swipes along the guide
// line cut two slices off the loaf's end. The pointer is read directly every frame; a blade
// trail follows it.
#include <array>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class Camera;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_300 : public GameCommon {
public:
    static constexpr float kBoardY = -0.714f;
    // A sample is taken once the pointer has moved this far since the last one.
    static constexpr float kSampleStep = 0.1f;
    // A sampled step this wide or wider is a sideways swipe, not a cut.
    static constexpr float kMaxSideways = 0.5f;
    static constexpr float kGuideShift = 0.18f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Transform> bread;
    engine::Ref<engine::SpriteRenderer> line;
    engine::Ref<engine::BoxCollider2D> box;
    std::vector<engine::Ref<engine::ParticleSystem>> eff;
    engine::Ref<engine::Transform> effObject;
    std::array<float, 2> posX{2.043f, 1.325f};
    engine::Vector3 dragPos{};
    engine::Vector3 tempPos{};
    engine::tween::Tween tween;
    int count = 0;
    int state = 0;

    void GameStart() override;
    void StartTween();
    void StopTween();

protected:
    void Update() override;

private:
    engine::Routine Arrive();
    engine::Routine Cut();
    void SetEmission(bool on);
    engine::Vector3 Pointer() const;
};

}  // namespace Zaridar
