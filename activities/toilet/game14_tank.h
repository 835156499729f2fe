#pragma once
// Stage 15: rubbing the tank cleans the water; the potato circles, shrinks and becomes a clean
// drop, which leaves through the outflow while the camera follows it.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/game_common.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar {

class Game14Tank : public GameCommon {
public:
    static constexpr float kCameraX = 15.6f;
    static constexpr float kRadius = 1.8f;
    static constexpr float kTurnRate = 1.5f;  // radians per second of rubbing
    static constexpr float kFollow = 0.015f;  // share of the way to the goal per frame

    engine::Ref<engine::Transform> camera;
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> pipeLeft;
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> pipeRight;
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> water;  // [0] clean, [1] dirty
    engine::Ref<engine::skeleton::SkeletonAnimation> potato;
    engine::Ref<engine::Transform> potatoTr;
    engine::Ref<engine::skeleton::SkeletonAnimation> waterDrop;
    engine::Ref<engine::skeleton::SkeletonAnimation> work;
    engine::Ref<GaugeManager> gaugeManager;
    engine::Ref<BezierCurve> bezier;
    engine::Ref<BezierCurve> endBezier;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::ParticleSystem> tailEffect;
    engine::Ref<engine::GameObject> guide;
    float timer = 0;
    float timeMax = 5;
    float angle = 0;
    bool movePotato = false;
    engine::Vector2 goalPos{0, 0};

    void GameStart() override;

protected:
    void Update() override;

private:
    void OnEntered();
    void OnPress();
    void OnRelease();
    void OnDrag();
    void Cleaned();
    void Leave();
    void Apply(float r);
    void SetAll(const char* animation);
    float entry_ = 0;
};

}  // namespace Zaridar
