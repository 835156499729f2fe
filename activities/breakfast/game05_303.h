#pragma once
// Jam on the knife: the plate, the toast, the jar and the knife come in; the knife dropped on the
// jar opens the lid, arcs into the jar and dips into the jam.
#include "engine/core/coroutine.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_303 : public GameCommon {
public:
    static constexpr engine::Vector2 kToastAt{-1.606f, -0.318f};
    static constexpr engine::Vector2 kToastScale{1.44f, 1.2f};

    engine::Ref<engine::Transform> plate;
    engine::Ref<engine::Transform> bread;
    engine::Ref<engine::BoxCollider2D> jam;
    engine::Ref<Morvo::Module::Input::UserInput> knife;
    engine::Ref<engine::GameObject> knifeJam;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Transform> goalPos;
    engine::Ref<engine::Transform> cover;
    engine::Vector3 startPos{};
    engine::Vector3 aniStartPos{};

    void GameStart() override;

private:
    engine::Routine Arrive();
    engine::Routine Dip();
    void OnPress();
    void OnRelease();
    bool _listening = false;
};

}  // namespace Zaridar
