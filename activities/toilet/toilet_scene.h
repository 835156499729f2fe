#pragma once
// The toilet routine's scene "Zaridar101Toilet": the room with the toilet and the basin, the
// bowl close-up, the basin close-up with the hands, the pipe view, the two paper and lever
// close-ups, the gauges, the effects and the sixteen stages in running order.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace Zaridar {

class StageManager01;
class PipeObject;

inline constexpr const char* kToiletScene = "Zaridar101Toilet";
inline constexpr const char* kToiletSoundSheet = "Sound/Sheets/toilet_sound_sheet";
inline constexpr const char* kToiletAnimationFolder = "game01_toilet";
inline constexpr int kToiletStageCount = 16;
inline constexpr int kToiletEffectCount = 18;

void RegisterToiletScenes();

namespace Toilet {
// Builds the scene into the current one; the manager starts at stage `startStage` (0 in play,
// later ones when a test runs one stage alone).
StageManager01* BuildToiletScene(int startStage = 0);
// A pipe tile as the scene lays them out: its pipe and water skeletons, its curve and its touch
// target bound to its tap; turned to `nowIndex`.
PipeObject* MakeTile(const std::string& name, engine::Transform* parent, engine::Vector3 localPos, int type, int answer,
                     int nowIndex);
}  // namespace Toilet

}  // namespace Zaridar
