#pragma once
// What the bath stages share: the routine's idioms (fly-in, outline blink, drop test, put back,
// leave, joy), character animation and voice names, effects and sounds.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar::Bath {

using Callback = std::function<void()>;

// The scene's character animation: "<scene folder>/<name>".
std::string Ani(const std::string& name);
// A voice key with "{0}" filled by the selected character's lower-case name.
std::string Voice(const std::string& pattern);
int SelectedChar();

void Play(const std::string& key, Callback afterFirstClip = {});
void Stop(const std::string& key);
void Effect(int index, engine::Vector3 pos);

// The point lies in the collider's world bounds (x and y only).
bool InBounds(const engine::Collider2D* coll, engine::Vector3 p);

// The prop moves to the marker in 0.5 s (OutBack) while the appear sound plays.
void FlyIn(engine::Transform* prop, engine::Transform* marker, const std::string& key, Callback onArrive);
// The put sound, then the prop goes back to the marker in 0.5 s (x InQuad, y OutQuad).
void PutBack(engine::Transform* prop, engine::Transform* marker, const std::string& key, Callback onArrive);
// The prop drops 10 units in 0.5 s (InBack) with the disappear sound.
engine::tween::Tween Leave(engine::Transform* prop, const std::string& key, Callback onGone = {});

// The outline's alpha runs 0 -> 1 in 0.5 s, linear, there and back, without end.
engine::tween::Tween Blink(engine::SpriteRenderer* outline);
// Kills the blink and hides the outline at once.
void StopBlink(engine::tween::Tween& blink, engine::SpriteRenderer* outline);

// `first` once, then `then` looping; `done` follows the end of `first`.
void PlayThen(engine::skeleton::SkeletonAnimation* sk, const std::string& first, const std::string& then,
              Callback done = {});
// The character's own animation, looping.
void Loop(engine::skeleton::SkeletonAnimation* sk, const std::string& name);
// The voice of joy, "happy" once, then "idle"; `done` when "happy" ends.
void Joy(engine::skeleton::SkeletonAnimation* sk, const std::string& voicePattern, Callback done = {});

}  // namespace Zaridar::Bath
