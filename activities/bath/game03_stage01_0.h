#pragma once
// Bath step 1: the character walks in, the child pulls the clothes off onto the drop zone, the
// character changes into swimwear and walks on to the tub.
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/animation_state.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_0 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<engine::Transform> nextPosition;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::GameObject> clothes;
    engine::Ref<engine::GameObject> goalCloth;

    engine::Vector3 clothPos;
    engine::Vector3 screenSize;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void ListenFootsteps();
    void OnPress();
    void OnDrag();
    void OnRelease();
    void Changed();
};

}  // namespace Zaridar
