#pragma once
// The chosen meat dragged from its plate into the open oven.
#include <array>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game05_100 : public GameCommon {
public:
    std::array<engine::Ref<engine::GameObject>, 2> objets;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::skeleton::SkeletonAnimation> ovenDoor;
    engine::Ref<engine::BoxCollider2D> coll;
    engine::Ref<engine::Transform> goalPos;
    engine::Ref<engine::Transform> plate;
    engine::tween::Tween tween;

    void GameStart() override;

private:
    void OnPress();
    void OnRelease();
    bool _armed = false;
};

}  // namespace Zaridar
