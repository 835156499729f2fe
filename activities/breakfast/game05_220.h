#pragma once
// Pouring the cut vegetables: the view pans to the stove and the tray tilts whatever pieces it
// holds into the pan.
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_220 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    engine::Ref<engine::Transform> tray;
    engine::Ref<engine::Transform> pen;
    std::vector<engine::Ref<engine::Rigidbody2D>> objects;  // the pieces the tray holds at the start
    engine::tween::Tween tween;

    void GameStart() override;

private:
    engine::Routine Play();
    void Pour();
    engine::Routine Back();
};

}  // namespace Zaridar
