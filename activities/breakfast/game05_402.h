#pragma once
// Stirring the fried rice: the burner, the spatula pushing the toppings about, 5 s of stirring
// inside the pan; then the pause between parts and the jump to the table.
#include <array>
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class GaugeManager;

class Game05_402 : public GameCommon {
public:
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] shown after the pause
    engine::Ref<Morvo::Module::Input::UserInput> button;            // child 1 is the lit sprite
    engine::Ref<GaugeManager> gauge;
    engine::Ref<Morvo::Module::Input::UserInput> turner;
    engine::Ref<engine::skeleton::SkeletonAnimation> fire;
    engine::Ref<engine::Transform> point;
    std::array<engine::Ref<engine::Transform>, 2> topping;  // grains, toppings; child 0 browns
    engine::Ref<engine::ParticleSystem> eff;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::Collider2D> tunerPoint;
    engine::tween::Tween tween;
    engine::Ref<engine::GameObject> steam;
    float time = 0;
    float timeMax = 5;

    void GameStart() override;
    float Ratio() const { return timeMax > 0 ? time / timeMax : 1; }

private:
    void OnButton();
    engine::Routine Light();
    void Arm();
    void OnPress();
    void OnRelease();
    void OnDrag();
    engine::Routine Done();
    std::vector<engine::tween::Tween> _jiggles;
    bool _listening = false;
    bool _pressed = false;
    bool _turnerListening = false;
};

}  // namespace Zaridar
