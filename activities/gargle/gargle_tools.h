#pragma once
// What the washing routine's stages share: the tool idioms (hint loop, stop hint, entry, press,
// squash, exit), sounds by key with the character's name filled in, and skeleton fades.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar::Gargle {

using Callback = std::function<void()>;

// Plays / stops a sheet key; "{0}" in it becomes the selected character's lower-case name.
void Play(const std::string& key, Callback onEnded = {});
void Stop(const std::string& key);
std::string CharKey(const std::string& pattern);

// The float and the 4 s pulse with its hint sound; the returned tween is the pulse loop.
engine::tween::Tween ToolHint(engine::Transform* tool, const std::string& hintKey);
// Kills the hint loop, then rewinds and kills every tween on the tool.
void StopToolHint(engine::tween::Tween& hint, engine::Transform* tool);
// x and y scale -0.03 relative over 0.15 s, there and back.
void Squash(engine::Transform* tool, Callback done = {});
// The entry sound, then a 0.5 s out-back move of one axis to `value`; `done` on arrival.
void ToolEnterX(engine::Transform* tool, float x, const std::string& key, Callback done);
void ToolEnterY(engine::Transform* tool, float y, const std::string& key, Callback done);
// The exit sound, then a relative 0.5 s in-back move of `dy` on y; `done` on arrival.
void ToolExit(engine::Transform* tool, float dy, const std::string& key, Callback done);
// x in-quad and y out-quad to a world point over `time`; `done` follows the y move.
void MoveXInYOut(engine::Transform* tool, engine::Vector3 to, float time, Callback done = {});
// x out-quad and y in-quad (the soap and the shower head going home).
void MoveXOutYIn(engine::Transform* tool, engine::Vector3 to, float time, Callback done = {});
// Kills the tool's tweens after rewinding them.
void RewindAndKill(engine::Transform* tool);

// The skeleton's colour alpha from `from` to `to` over `time`, linear.
engine::tween::Tween FadeSkeleton(engine::skeleton::SkeletonAnimation* sk, float from, float to, float time,
                                  Callback done = {});
void SetSkeletonAlpha(engine::skeleton::SkeletonAnimation* sk, float alpha);
// Plays `name` on track 0 (looping or once) unless the skeleton is missing.
void Animate(engine::skeleton::SkeletonAnimation* sk, const std::string& name, bool loop, Callback onComplete = {});
std::string CurrentAnimation(engine::skeleton::SkeletonAnimation* sk);

// The effect of the scene's effect manager at a point (nothing without a manager).
void Effect(int index, engine::Vector3 pos);

// Logs "session_start_{Char}_Gargle_{part}" straight to the analytics client.
void LogSession(const std::string& part);

}  // namespace Zaridar::Gargle

namespace engine {
class Collider2D;
}
namespace Zaridar::Gargle {
// Whether the collider's bounds hold the point in x and y; a disabled or inactive collider
// holds none, so a covered point or a dead target never counts twice.
bool BoundsContain(const engine::Collider2D* c, engine::Vector3 p);
}  // namespace Zaridar::Gargle
