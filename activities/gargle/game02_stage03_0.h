#pragma once
// Stage 11 of the washing routine, the laser germ shooter: the character stands left of a
// conveyor of teeth; a held finger aims its laser; germs die at once, cavities break after
// 0.5 s of beam; every kill sends a star to the gauge, and a full gauge ends the routine. On
// the first play ever a tutorial pauses the conveyor on a cavity.
#include <array>
#include <memory>
#include <vector>

#include "activities/gargle/game02_stage03_cavity.h"
#include "activities/gargle/game02_stage03_germ.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"
#include "game/widgets/count_down.h"
#include "game/widgets/gauge_manager.h"

namespace engine {
class Camera;
class Prefab;
}  // namespace engine

namespace Zaridar {

class Game02Stage03_0 : public GameCommon {
public:
    static constexpr const char* kTutorialKey = "Zaridar_Game02Stage03_0";
    static constexpr float kAimMinX = -2.7f;
    static constexpr float kToothLeft = -10;
    static constexpr float kTutorialX = 3.8f;
    static constexpr float kAttackX = -3.71f;
    // Per difficulty phase: the next germ after, the conveyor speed.
    static constexpr std::array<float, 5> kGermInterval{3, 2, 1.5f, 1.5f, 1};
    static constexpr std::array<float, 5> kSpeed{3, 3, 3, 3.6f, 3.9f};
    static constexpr float kGermStar = 0.02f;
    static constexpr float kCavityStar = 0.05f;

    engine::Ref<engine::Camera> camera;
    engine::Ref<GaugeManager> gaugeManager;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> enemyParent;
    // Shapes the hurt blink; curve(0) = 1, so a rewound blink leaves the character opaque.
    engine::AnimationCurve curve;
    // The conveyor rows; each row's children are its teeth.
    std::vector<engine::Ref<engine::Transform>> tooth;
    std::vector<engine::Ref<engine::Transform>> laserBone;
    std::vector<engine::Ref<engine::Transform>> effectBone;
    engine::Ref<engine::Transform> charPos;
    engine::Ref<engine::SpriteRenderer> laserObject;
    engine::Ref<engine::GameObject> laserEffect;
    engine::Ref<engine::skeleton::SkeletonAnimation> targetSk;
    std::shared_ptr<engine::Prefab> germObject;
    std::shared_ptr<engine::Prefab> cavityObject;
    engine::Ref<CountDown> countDown;
    engine::Ref<engine::GameObject> tutorialObject;
    engine::Ref<engine::GameObject> tutorialHandGuide;
    engine::Ref<engine::Transform> tutorialHandGuidePos;
    std::vector<engine::Ref<engine::ParticleSystem>> gaugeEffSystem;
    engine::Ref<engine::Transform> gaugeEff;
    engine::Ref<engine::Transform> starParent;
    std::shared_ptr<engine::Prefab> effStar;
    std::array<float, 4> phaseValue{0.2f, 0.4f, 0.6f, 0.8f};

    std::vector<engine::Ref<Game02Stage03_Germ>> germPool;
    std::vector<engine::Ref<Game02Stage03_Cavity>> cavityPool;
    std::vector<engine::Ref<engine::GameObject>> effStarPool;
    float speed = 3;
    float moveSpeed = 0;
    int gameState = 0;
    float tempWidth = 1.993f;
    engine::skeleton::Bone* targetBone = nullptr;
    std::array<float, 2> createTimer{2, 2};
    float gaugeValue = 0;
    float powerTimer = 0;
    engine::tween::Tween powerTween;

    // The index of the first phaseValue above the gauge, or 4.
    int Phase() const;
    void GameStart() override;
    void CreateEnemy01(int phase);
    void CreateEnemy02(float x, float y, float z);
    void SetTimer01();
    void SetTimer02();
    void SetLaser(float x, float y, float z);
    void CreateEffStar(float x, float y, float z, float value);
    void CharAttacked();
    void DeadCavity(engine::Transform* cavity);
    void CheckFinish();
    void SetGaugeEff(bool on);
    void SetEmission(engine::ParticleSystem* system, bool on);
    bool LaserShown() const;

protected:
    void Update() override;

private:
    engine::skeleton::SkeletonAnimation* Char() const;
    bool InPain() const;
    void HideLaser();
    engine::Vector3 PointerWorld() const;
    engine::Transform* GaugeTip() const;
    void EndGame();
    engine::Vector3 aim_{0, 0, 0};
    bool started_ = false;
};

}  // namespace Zaridar
