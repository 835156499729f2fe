#pragma once
// Stage 3 of the washing routine: the toothpaste tube dragged onto the brush squeezes paste on
// it and goes back; the view changes to the mouth under the white fade.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class Game02Stage01_2 : public GameCommon {
public:
    // 0: shown until the end of this stage, 1: after it.
    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Transform> brush;
    engine::Ref<engine::Transform> localPos;
    engine::Ref<engine::skeleton::SkeletonAnimation> paste;
    // Start, control and end of the tube's way back.
    std::vector<engine::Ref<engine::Transform>> bezier;
    engine::Ref<engine::SpriteRenderer> spriteGuide;
    engine::tween::Tween tween;
    float aniTime = 0.5f;

    void GameStart() override;
    void SetTween();
    void KillTween();

private:
    void OnPress();
    void OnRelease();
    void Squeeze();
    void GoBack();
    engine::tween::Tween blink_;
};

}  // namespace Zaridar
