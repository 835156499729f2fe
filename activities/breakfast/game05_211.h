#pragma once
// Peeling the carrot in four strokes: each stroke drags the peeler along a fixed curve and only
// ever advances; after two the carrot turns over and the peeler is put back on it; after the
// fourth the leafy top flies off.
#include <array>

#include "activities/breakfast/game05_210.h"
#include "engine/tween/animation_curve.h"

namespace engine {
class Camera;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game05_211 : public PeelerStage {
public:
    static constexpr int kStrokes = 4;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> stage;
    std::array<engine::Ref<engine::SpriteRenderer>, 2> carrotPeel;
    std::array<engine::Ref<engine::Transform>, 2> peelMovePos;
    engine::Ref<engine::Transform> peel;
    engine::Ref<engine::Transform> knifePath;
    engine::Ref<engine::Transform> carrot;
    engine::Ref<engine::skeleton::SkeletonAnimation> carrotLeaf;
    engine::Ref<engine::GameObject> eff;
    engine::Ref<engine::SpriteRenderer> spin;
    engine::AnimationCurve curve;
    int count = 0;
    float ratio = 0;

    void GameStart() override;
    void SetDrag();
    void SetTouch();
    // The stroke hint: every 4 s the key plays and the peeler shakes sideways.
    engine::tween::Tween SetNoneTouch(engine::Transform* tr);
    // (value - start) / (end - start) in 0..1; 0 when that is not a number.
    static float GetRatio(float start, float end, float value);
    // Point i (start, control, end) of stroke path `path`.
    engine::Vector3 PathPoint(int path, int i) const;

protected:
    // Where the peeler waits for strokes 2 and 4 (the lower path's start).
    virtual engine::Vector3 LowerStart() const { return {-2.168f, -0.688f, 0}; }
    // The turn's vegetable-specific part; it ends by placing (`SetTouch`).
    virtual void TurnOver();
    virtual engine::Routine LastStroke();
    engine::Routine Turn();
    void SetEmission(bool on);

private:
    void OnPress();
    void OnDrag();
    void OnRelease();
    engine::Routine StrokeEnd();
    bool stroking_ = false;
};

}  // namespace Zaridar
