#pragma once
// Bath step 6: the child squeezes five drops of shampoo on the head, then five on the body;
// the blob on each grows with every counted drop.
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_5 : public GameCommon {
public:
    engine::Ref<engine::SpriteRenderer> guide;
    // Entry 0: one head marker per character; entry 1: one body marker per character.
    std::vector<engine::Ref<engine::Transform>> guidePosParent;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Collider2D> coll;

    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    int count = 0;
    engine::tween::Tween tween;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void Arm();
    void OnPress();
    void OnDrag();
    void OnRelease();
    void GuideTo(int part);
    void PartEnd();
    void Blob(const std::string& slot, int drops);

    engine::tween::Tween blink_;
};

}  // namespace Zaridar
