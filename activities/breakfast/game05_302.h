#pragma once
// Toasting: the lever follows the finger down; past 3.5 units of travel it clicks, the slices
// stay down for 3 s while the light glows and the gauge runs, then pop up toasted and the
// toaster leaves.
#include <array>

#include "engine/core/coroutine.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game05_302 : public GameCommon {
public:
    static constexpr float kToastTime = 3;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> bread;
    engine::Ref<engine::Transform> bread01;
    engine::Ref<engine::Transform> lever;
    std::array<engine::Ref<engine::Transform>, 2> leverPos;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::skeleton::SkeletonAnimation> toasterLight;
    engine::Ref<engine::Transform> gauge;
    engine::Ref<engine::Transform> gaugeStick;
    engine::Vector2 breadPos{};
    float breadY = 1.54f;
    float dis = 3.5f;
    engine::Ref<engine::GameObject> eff;
    std::array<float, 2> touchPos{};
    float ratio = 0;

    void GameStart() override;
    // Slices back to rest and the lever to the top in `time`, with the put sound.
    void InitPos(float time);

private:
    void OnPress();
    void OnDrag();
    void OnRelease();
    void Place();
    engine::Routine Toasting();
    float PointerY() const;
    bool _listening = false;
    bool _clicked = false;
};

}  // namespace Zaridar
