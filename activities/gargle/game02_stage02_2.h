#pragma once
// Stage 6 of the washing routine: the view zooms out and the cup of water is brought to the
// mouth, which fills with water.
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage02_2 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    engine::Ref<engine::skeleton::SkeletonAnimation> mouth;
    engine::Ref<CharacterManager> charManager;
    // The cup, with its own skeleton ("pour", "empty").
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    engine::tween::Tween tween;

    void GameStart() override;
    void SetTween();
    void KillTween();

private:
    void CupIn();
    void OnRelease();
    void Pour();
};

}  // namespace Zaridar
