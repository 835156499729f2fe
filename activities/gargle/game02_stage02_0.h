#pragma once
// Stage 4 of the washing routine: brushing. Foam rises where the brush passes; every germ dies
// on its third brush contact, and the stage ends when none lives.
#include <vector>

#include "activities/gargle/brush_germ.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage02_0 : public GameCommon {
public:
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> brush;
    engine::Ref<engine::skeleton::SkeletonAnimation> mouth;
    engine::Ref<engine::skeleton::SkeletonAnimation> paste;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> brushPoint;
    std::vector<engine::Ref<BrushGerm>> germs;
    // Foam areas; child 0 of each is its foam skeleton.
    std::vector<engine::Ref<engine::Collider2D>> bubble;
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<engine::Ref<engine::Transform>> scaleParent;
    engine::tween::Tween tween;
    bool firstTouch = true;

    void GameStart() override;
    void SetTween();
    void KillTween();
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);
    void CheckFinish();

private:
    void BrushIn();
    void OnPress();
    void OnDrag();
    void OnRelease();
    bool subscribed_ = false;
    bool finished_ = false;
};

}  // namespace Zaridar
