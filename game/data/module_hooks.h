#pragma once

namespace Zaridar {

// Points the module library's seams at the game: the loading screens show the selected
// character's frames. Run once at start-up, after the engine is installed.
void ConnectModuleHooks();

}  // namespace Zaridar
