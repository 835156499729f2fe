#pragma once
// The oven: one press on its button browns the chosen meat for 4 s; the door opens and a
// white fade leads to the vegetable branch of the menu choice.
#include <array>
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game05_101 : public GameCommon {
public:
    static constexpr float kCookTime = 4;

    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    std::array<engine::Ref<engine::GameObject>, 2> vegetable;
    engine::Ref<engine::Transform> oven;
    std::array<engine::Ref<engine::GameObject>, 2> button;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::skeleton::SkeletonAnimation> ovenDoor;
    engine::Ref<engine::Transform> meet;
    engine::tween::Tween tween;

    void GameStart() override;
    // Where the chain goes after the oven: the knife work for 1, pulling vegetables otherwise.
    static int NextBranch();

private:
    void Arm();
    void OnPress();
    bool _armed = false;
    bool _pressed = false;
};

}  // namespace Zaridar
