#pragma once
// The toilet routine's scene "Zaridar101Toilet": the room with the toilet and the basin, the
// bowl close-up, the basin close-up with the hands, the pipe view, the two paper and lever
// close-ups, the gauges, the effects and the sixteen stages in running order.
namespace Zaridar {

class StageManager01;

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
}  // namespace Toilet

}  // namespace Zaridar
