#pragma once
// The dishwasher: the door closes, the machine comes to the middle and its button pulses. While
// the child holds the button the water runs, the dirt spots jiggle and fly off one by one, the
// gauge rises and a beep marks every second; after 5 s of holding in all the wash is done, and
// 2 s later the pause between parts leads to the mini-game.
#include <array>
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game05_601 : public GameCommon {
public:
    static constexpr float kGaugeBottom = -2.7f;

    std::array<engine::Ref<engine::GameObject>, 2> changeBackground;
    engine::Ref<engine::Transform> washer;
    engine::Ref<engine::skeleton::SkeletonAnimation> door;
    engine::Ref<Morvo::Module::Input::UserInput> button;
    engine::Ref<engine::Transform> gauge;
    std::vector<engine::Ref<engine::Transform>> objects;
    engine::Ref<engine::skeleton::SkeletonAnimation> waterSk;
    engine::Ref<engine::ParticleSystem> eff02;
    engine::Ref<engine::Transform> effParent;
    engine::Ref<engine::Transform> eff01Parent;
    engine::tween::Tween tween;
    std::vector<engine::tween::Tween> aniTween;
    std::vector<engine::Ref<engine::SpriteRenderer>> dirty;
    bool isClick = false;
    int state = 0;
    float timer = 0;
    int effTimer = 0;
    float ratio = 0;
    float timerMax = 5;
    float interval = 0;
    int intervalCount = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> eff01;

    void GameStart() override;
    void OnWasher();
    void OffWasher();

protected:
    void Update() override;

private:
    void Arm();
    void Press();
    void Release();
    void RemoveSpot(engine::SpriteRenderer* spot, int k);
    void End();
    void SetEffects(bool on);
    void ButtonLook(bool lit);
    void StartHint();
};

}  // namespace Zaridar
