#pragma once
// The bath routine's scene "Zaridar103Bath": the bath room, the character, the props of the
// eleven steps and the mini-game, run by StageManager03.
#include <vector>

#include "engine/core/object.h"

namespace Zaridar {

class StageManager03;
class GameCommon;

inline constexpr const char* kBathScene = "Zaridar103Bath";
inline constexpr const char* kBathSoundSheet = "Sound/Sheets/bath_sound_sheet";

void RegisterBathScenes();

// Builds the whole scene; the manager starts stage 0 once the object comes up. With `start`
// false the manager's object is left inactive, so a test can move the stage list first.
StageManager03* BuildBathScene(bool start = true);

}  // namespace Zaridar
