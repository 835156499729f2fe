/*
 * Checks the two drop-down choices against the game data, records them there and moves to the
 * activity's scene.
 */
#include "game/debug/test_contents.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/data/game_data.h"
#include "game/scene_move/ui_setter.h"

namespace Zaridar {

void TestContents::OnClickButton() {
    if (!dropChar || !dropGame) {
        engine::Debug::LogError("TestContents: the drop-down lists are not set");
        return;
    }
    const int c = dropChar->value();
    const int g = dropGame->value();
    GameData* data = GameData::Instance();
    // Both indices are checked before anything is written, so a rejected pick leaves the game data
    // as it was.
    if (c < 0 || c >= static_cast<int>(data->charName.size()) || g < 0 ||
        g >= static_cast<int>(data->gameSceneScene.size())) {
        engine::Debug::LogError(fmt::format("TestContents: no character {0} or activity {1}", c, g));
        return;
    }
    data->selectChar = c;
    data->selectGame = g;
    // This launch belongs to no hub slot, and the hub marks clears only for 0 to 3.
    data->selectIndex = -1;
    data->testGame = true;
    UISetter::OnMoveToScene(data->gameSceneScene[static_cast<size_t>(g)], UISetter::EffectType::LoadingAnimation);
}

}  // namespace Zaridar
