#pragma once
// What the breakfast stages share: the white fade and the pause between parts, the jump to
// another stage of the list, and the two drop tests.
#include <functional>

#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider2D;
}
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {
class GameCommon;

namespace Breakfast {

// The stage list's fixed indices.
inline constexpr int kVegetablePull = 3;
inline constexpr int kKnifeWork = 6;
inline constexpr int kToast = 16;
inline constexpr int kFriedRice = 21;
inline constexpr int kTable = 24;
inline constexpr int kStages = 29;

// 0.8 s to white, `atPeak` at full white, 0.8 s back; touch blocked until the peak.
void WhiteFade(std::function<void()> atPeak);
// Listener silent and every sound stopped, the loading overlay for 1 s, then `then`.
void PauseBetweenParts(std::function<void()> then);
// Starts stage `index` of the stage's manager, then switches the jumping stage's object off;
// the jumping stage never reports its own end.
void Jump(GameCommon* stage, int index);
// Where a staple jump lands: toast for 1, fried rice otherwise.
int StapleStage();

// Arms a burner's button: its idle hint with `guideKey`, its input on, the guide sound now and
// one pulse. Returns the hint's tween.
engine::tween::Tween ArmBurnerButton(Morvo::Module::Input::UserInput* button, const std::string& guideKey);

// The drop tests: the collider's bounds hold the point, or its shape overlaps it.
bool BoundsHold(const engine::Collider2D* target, engine::Vector3 p);
bool Overlaps(const engine::Collider2D* target, engine::Vector3 p);

}  // namespace Breakfast
}  // namespace Zaridar
