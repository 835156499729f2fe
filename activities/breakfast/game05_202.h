#pragma once
// The burner and stirring: the child lights the burner, then stirs the pan with the spatula
// until the stirring time is full. Time counts only on drag events with the spatula's tip inside
// the pan, so holding it still adds nothing. The food browns with the time, and the gauge shows
// it. Then the white fade and the staple jump (toast or fried rice).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class GaugeManager;

class Game05_202 : public GameCommon {
public:
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] toast, [2] fried rice
    engine::Ref<engine::Transform> stage;                      // put back at the world origin at the jump (none in 221)
    engine::Ref<Morvo::Module::Input::UserInput> buttonInput;  // child 0 off look, child 1 on look
    engine::Ref<engine::skeleton::SkeletonAnimation> fire;
    engine::Ref<Morvo::Module::Input::UserInput> turner;
    engine::Ref<engine::GameObject> turnerPoint;
    engine::Ref<GaugeManager> gauge;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::Transform> pen;
    engine::Ref<engine::Collider2D> cover;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodys;
    engine::tween::Tween tween;
    float timer = 0;
    engine::Ref<engine::GameObject> eff;
    float timerMax = 4;
    int gaugeIcon = 3;

    void GameStart() override;

    // The browned look's share shown on every piece and on the gauge.
    float Ratio() const { return timerMax > 0 ? timer / timerMax : 1; }

protected:
    virtual void OnDone();
    virtual void AtPeak();

private:
    void OnButton();
    engine::Routine Light();
    void ArmTurner();
    void OnPress();
    void OnRelease();
    void OnDrag();
    void ShowRatio();
    engine::Routine Done();
    bool _listening = false;
    bool _pressed = false;
    bool _turnerListening = false;
};

}  // namespace Zaridar
