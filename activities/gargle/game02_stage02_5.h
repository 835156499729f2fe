#pragma once
// Stage 9 of the washing routine: the shower head rinses the foam blobs, two hits each.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class FormHead;

class Game02Stage02_5 : public GameCommon {
public:
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    // The water spray, shown while the shower head is held.
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Transform> startPos;
    // One set of blobs (FormHead) per character.
    engine::Ref<engine::Transform> bubbleParent;
    // The spray's collider.
    engine::Ref<engine::Collider2D> collider2D;

    void GameStart() override;
    void CheckFinish();

private:
    std::vector<FormHead*> Blobs() const;
    void OnDrag();
    void OnRelease();
    bool ended_ = false;
};

}  // namespace Zaridar
