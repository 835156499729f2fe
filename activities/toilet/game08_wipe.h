#pragma once
// Stage 8: the character wipes, jumps off the seat and the lever close-up (popup 1) opens.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"
#include "game/widgets/game_popup_manager.h"

namespace Zaridar {

class Game08Wipe : public GameCommon {
public:
    engine::Ref<GamePopupManager> gamePopupManager;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;  // released at the end; no touch is taken
    engine::Ref<engine::Transform> endPos;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void OnWiped();
};

}  // namespace Zaridar
