#pragma once
// Stage 3: the character is dragged onto the seat; a drop elsewhere sends it back.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace Zaridar {

class Game03DragToToilet : public GameCommon {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Collider2D> hitPoint;  // the drop zone on the seat
    engine::Ref<engine::Transform> goal;
    engine::Ref<engine::SpriteRenderer> guide;  // marks the drop zone while dragging
    engine::Vector3 startPos;
    engine::tween::Tween tween;

    void GameStart() override;
    void onPress();
    void onRelease();

private:
    engine::tween::Tween guideFade_;
};

}  // namespace Zaridar
