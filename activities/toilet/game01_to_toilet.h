#pragma once
// Stage 1: the character dances until tapped, walks to the toilet and the room zooms in.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game01ToToilet : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;  // the room that zooms
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> endPosition;
    engine::tween::Tween tween;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void OnPress();
};

}  // namespace Zaridar
