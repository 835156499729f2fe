/*
 * Gives the loading screens a callback that asks GameData afresh each time, so a later selection
 * is picked up.
 */
#include "game/data/module_hooks.h"

#include "game/data/game_data.h"
#include "modules/screen_effect/screen_extension.h"

namespace Zaridar {

void ConnectModuleHooks() {
    Morvo::Module::ScreenEffect::ScreenExtension::SetCharNameProvider(
        [] { return GameData::Instance()->GetCharName(); });
}

}  // namespace Zaridar
