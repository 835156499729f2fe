#pragma once
// Stage 1 of the washing routine: the character walks to the basin, one tap on the guide, the
// character walks on and the view zooms in on the basin.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/animation_state.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage01_0 : public GameCommon {
public:
    engine::Ref<engine::Transform> stage;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    // 0: the basin stop, 1: the second stop.
    std::vector<engine::Ref<engine::Transform>> endPosition;

    void GameStart() override;
    void HandleEvent(engine::skeleton::TrackEntry* entry, const engine::skeleton::Event& e);

private:
    void WalkTo(int index, std::function<void()> then);
    void OnPress();
    bool subscribed_ = false;
};

}  // namespace Zaridar
