#pragma once
// Settling and pouring: the pulled pieces are damped for a second and frozen on the tray, the
// view pans to the stove, and the tray tilts them into the pan.
#include <vector>

#include "game/stage/game_common.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_201 : public GameCommon {
public:
    static constexpr float kSettle = 1;
    static constexpr float kStoveX = -14.2f;

    engine::Ref<engine::Transform> stage;
    engine::Ref<engine::Transform> tray;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::Transform> pen;
    engine::Ref<engine::SpriteRenderer> penFront;
    engine::Ref<engine::GameObject> penColl;
    std::vector<engine::Ref<engine::Rigidbody2D>> bodys;

    void GameStart() override;
    // One settling frame: damps every body, and freezes them all once a second has passed.
    // True while it keeps running.
    bool SetRigidbody(float dt);
    // The 2D bodies of the active objects under `t`: an inactive piece is not on the tray.
    static void CollectBodies(engine::Transform* t, std::vector<engine::Ref<engine::Rigidbody2D>>& out);

private:
    void Pan();
    void Pour();
    void Back();
    float _timer = 0;
};

}  // namespace Zaridar
