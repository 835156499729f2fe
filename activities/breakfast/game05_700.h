#pragma once
// The germ game that ends the breakfast: germs come in from the screen edges, wander the laid
// table on curved paths and spoil free foods; two taps kill one and send a sparkle into the
// gauge. Thirty kills win. The first play ever starts with one scripted germ and a hint; later
// plays go straight to the countdown. The game grows busier as the gauge fills.
#include <array>
#include <memory>
#include <vector>

#include "activities/breakfast/game05_700_food.h"
#include "activities/breakfast/game05_700_germ.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class ParticleSystem;
class Prefab;
class Transform;
}  // namespace engine

namespace Zaridar {

class BezierCurve;
class CountDown;
class GaugeManager;

class Game05_700 : public GameCommon {
public:
    static constexpr const char* kTutorialKey = "Zaridar_Game05_700";
    static constexpr float kHintEvery = 4;
    static constexpr float kFinishDelay = 3;
    // The scripted germ's walk onto the second food.
    static constexpr engine::Vector3 kTutorialFrom{7.86f, -0.793f, 0};
    static constexpr engine::Vector3 kTutorialTo{-0.899f, -0.793f, 0};
    static constexpr float kTutorialWalk = 1.5f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<GaugeManager> gauge;
    // Germ templates; the index is the germ kind (each built germ carries it as its `id`).
    std::vector<std::shared_ptr<engine::Prefab>> germ;
    engine::Ref<engine::Transform> germParent;
    engine::Ref<CountDown> countDown;
    std::vector<engine::Ref<Game05_700_food>> foods;
    engine::Ref<engine::Transform> pathParent;
    engine::Ref<engine::GameObject> tuto;
    int state = -1;
    engine::Ref<engine::Transform> gaugeEff;
    std::vector<engine::Ref<engine::ParticleSystem>> gaugeEffSystem;
    std::array<float, 3> phaseValue{0, 0, 0};
    std::vector<engine::Ref<Game05_700_germ>> germPool;
    engine::tween::Tween tween;
    float createTime = 0;
    float germMax = 5;
    int count = 0;
    int countMax = 30;
    float ratio = 0;
    // Whether the end is still to run. (It hides GameCommon::finish, the manager's completion
    // callback, which Finish still calls.)
    bool finish = true;

    // The table view the game plays on, shown at the start; and what the earlier stages left
    // on screen, hidden then.
    engine::Ref<engine::GameObject> table;
    std::vector<engine::Ref<engine::GameObject>> hideAtStart;

    void GameStart() override;
    Game05_700_germ* CreateGerm(int kind, bool left);
    BezierCurve* GetPath();
    int GetGermCount() const;
    void Infect(Game05_700_germ* g);
    void GermAttack(Game05_700_germ* g);
    void DieGerm(engine::Transform* dead);
    void CheckFinish();
    void StartGame();
    void SetTween();
    void KillTween();
    void SetEmission(engine::GameObject* foodObject, bool on);
    void SetGaugeEff(bool on);

    // The spawner's step: returns whether a germ was made.
    bool SpawnStep(float dt);

protected:
    void Update() override;

private:
    void RunTutorial();
    void Counted(engine::GameObject* flying);
    bool started_ = false;
};

}  // namespace Zaridar
