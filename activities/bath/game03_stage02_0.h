#pragma once
// Bath step 12: the water-gun mini-game. Toys drift across the water and ships cross it; the
// child slides the gun along the bottom and holds it to shoot; whatever floats into the goal
// scores a star, and 25 stars end the routine. The first play ever starts with a tutorial.
#include <array>
#include <memory>
#include <vector>

#include "activities/bath/game03_objects.h"
#include "engine/assets/prefab.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/game_common.h"
#include "game/widgets/count_down.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar {

class Game03Stage02_0 : public GameCommon {
public:
    static constexpr int kBands = 5;
    static constexpr const char* kTutorialKey = "Zaridar_Game03Stage02_0";

    engine::Ref<GaugeManager> gaugeManager;
    engine::Ref<Morvo::Module::Input::UserInput> gun;
    engine::Ref<engine::skeleton::SkeletonAnimation> goalSk;
    engine::Ref<engine::Collider2D> goal;
    engine::Ref<engine::Transform> shotPos;
    engine::Ref<engine::Transform> shotParent;
    engine::Ref<engine::Transform> objectsParent;
    engine::Ref<engine::Transform> starParent;
    engine::Ref<engine::Transform> ending;
    std::shared_ptr<engine::Prefab> shotObject;
    // One template per kind: 0 to 3 toys, 4 the ship.
    std::array<std::shared_ptr<engine::Prefab>, 5> objects;
    std::shared_ptr<engine::Prefab> effStar;
    // 0 to 3 on the left edge, 4 to 7 on the right.
    std::vector<engine::Ref<engine::Transform>> objectStartPos;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<Game03Objects> tutorialObject;
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::Transform> gaugeEff;
    std::vector<engine::Ref<engine::ParticleSystem>> gaugeEffSystem;
    engine::Ref<CountDown> countDown;
    // Scene data, one entry per score band.
    std::array<float, kBands> timerObject{};
    std::array<float, kBands> timerShipObject{};
    std::array<float, kBands> speedAccShipArr{};
    // Voice after the countdown (scene data); "{0}" is the character's lower-case name.
    std::string startVoice;

    float speedAccShip = 1;
    std::vector<engine::Ref<engine::GameObject>> shotPool;
    std::vector<engine::Ref<Game03Objects>> objectsPool;
    std::vector<engine::Ref<engine::GameObject>> effStarPool;
    float time = 0;
    float shipTime = 0;
    bool fire = false;
    float shotTimer = 0;
    float shotSpeed = 5;
    int goalCount = 0;
    int goalCountMax = 25;
    int gameState = -2;
    float ratio = 0;
    bool finish = true;

    // The score band of a ratio: 0 below 0.15, 1 below 0.3, 2 below 0.6, 3 below 0.8, else 4.
    static int Band(float ratio);

    void GameStart() override;
    void OnPress();
    void OnDrag();
    void OnRelease();
    Game03Objects* CreateObject(int kind);
    engine::GameObject* CreateShot();
    engine::GameObject* CreateEffStar(float x, float y, float z);
    void SetObjectTime();
    void SetShipObjectTime();
    static void SetObjectScale(engine::Transform* t, bool left, int kind);
    void CheckFinish();
    void Ending();
    void SetGaugeEff(bool on);
    static void SetEmission(engine::ParticleSystem* ps, bool on);

protected:
    void Update() override;

private:
    void StartPlay();
    void ShotClock();
    void Goal(Game03Objects* obj, bool tutorialGoal);
    engine::Vector3 StarTarget() const;
};

}  // namespace Zaridar
