#pragma once
// The trampoline mini-game: the character is dragged left and right to catch falling trash,
// which bounces into the truck and earns a star; bombs stun it for 1 s. 36 catches win. The
// first play ever begins with a tutorial piece.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Prefab;
class Transform;
namespace skeleton {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace skeleton
}  // namespace engine

namespace Zaridar {

class CharacterManager;
class CountDown;
class GaugeManager;
class Game04Stage02_Trash;

class Game04Stage02_0 : public GameCommon {
public:
    static constexpr const char* kTutorialKey = "Zaridar_Game04Stage02_0";
    enum GameState { TutorialDescend = -5, TutorialDrag = -4, TutorialCatch = -3, Before = 0, Playing = 1, Ended = 2 };

    engine::Ref<engine::Transform> charObject;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<GaugeManager> gaugeManager;
    engine::Ref<engine::skeleton::SkeletonAnimation> trampoline;
    engine::Ref<engine::skeleton::SkeletonAnimation> car;
    engine::Ref<engine::Transform> bezier;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> objectParent;
    engine::Ref<engine::Collider2D> boxCollider2D;
    engine::AnimationCurve curve;
    std::shared_ptr<engine::Prefab> trashObject;
    std::array<engine::Ref<engine::Transform>, 2> limitPos;
    engine::Ref<engine::Transform> effectPos;
    std::shared_ptr<engine::Prefab> effectStar;
    engine::Ref<engine::Transform> effectStarGoalPos;
    engine::Ref<engine::Transform> gaugeEff;
    std::vector<engine::Ref<engine::ParticleSystem>> gaugeEffSystem;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::Transform> tutorialObject;
    engine::Ref<engine::Transform> tutorialLight;
    engine::Ref<CountDown> countDown;
    std::array<float, 3> timerMax{1.6f, 1.3f, 1.1f};
    std::array<float, 3> trashSpeedAccArr{1, 1.3f, 1.6f};

    void GameStart() override;
    void OnPress();
    void OnDrag();
    void OnRelease();
    void SetEmission(engine::ParticleSystem* ps, bool on);

    // Phase of a progress ratio: 0 below 0.33, 1 below 0.8333333, else 2.
    static int PhaseOf(float ratio);

    // Read by tests.
    int state() const { return gameState; }
    int catches() const { return count; }
    float progress() const { return ratio; }
    float stun() const { return hitTime; }
    int linesSinceBomb() const { return createCount; }
    const std::vector<engine::Ref<Game04Stage02_Trash>>& pool() const { return trashPool; }
    // Makes one line as the timer would; and one item from the pool (kind < 0: a bomb) at the
    // top of a column. Tests drive the items they need through these.
    void CreateTrashLine();
    Game04Stage02_Trash* CreateTrash(int kind, int column);
    // Sets the catches counted so far (and the progress they give); for tests and debugging.
    void SetCatches(int catches);
    bool finished() const { return _finished; }

protected:
    void Update() override;

private:
    void SetTimerTrash();
    void TrashMove();
    void Catch(Game04Stage02_Trash* item);
    void RecoveryHit();
    void CreateEffStar(engine::Vector3 at);
    void SetGaugeEff(bool on);
    void CheckFinish();
    void SetIdleAni();
    void EndGame();
    void EndEvent();
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);
    engine::skeleton::SkeletonAnimation* Sk() const;
    bool TrampolineFailing() const;

    std::vector<engine::Ref<engine::GameObject>> effStarPool;
    std::vector<engine::Ref<Game04Stage02_Trash>> trashPool;
    std::array<int, 6> posArr{0, 1, 2, 3, 4, 5};
    engine::Vector3 prePos;
    engine::tween::Tween hitTween;
    float timerTrash = 0;
    float hitTime = 0;
    float trashSpeed = 2;
    float trashThrowTime = 1;
    int count = 0;
    int countMax = 36;
    int gameState = Before;
    int createCount = 0;
    bool isClick = false;
    float ratio = 0;
    float trashSpeedAcc = 1;
    std::array<bool, 2> endCheck{false, false};
    int _eventListener = 0;
    bool _finished = false;
};

}  // namespace Zaridar
