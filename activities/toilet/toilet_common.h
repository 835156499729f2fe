#pragma once
// What every toilet stage does the same way: voice keys filled with the character's name,
// narration numbers, character animations through the scene's folder, effects by index,
// sounds by key and callbacks that die with their stage.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::skeleton {
class SkeletonAnimation;
}
namespace engine {
class Collider2D;
}

namespace Zaridar::Toilet {

// "toilet_1_{0}_nervous" -> "toilet_1_tavi_nervous" for the selected character.
std::string Voice(const std::string& pattern);
// "narr_wonly_{n}".
std::string Narr(int number);
// The character animation `name` in the scene's animation folder.
std::string Ani(const std::string& name);
// Plays a sheet key now (no callback).
void Sfx(const std::string& key);
void StopSfx(const std::string& key);
// Plays effect `index` of the scene's effect manager at a world point (logged when there is none).
void Effect(int index, engine::Vector3 pos);
// Shows or hides an object that may be missing.
void Show(const engine::Ref<engine::GameObject>& go, bool on);
// A stage's background change: [0] goes, [1] comes (nothing when either is not given).
void SwapBackground(const std::vector<engine::Ref<engine::GameObject>>& backgrounds);
// Sets a character animation on track 0 (looping or once) through the folder.
void CharAnim(engine::skeleton::SkeletonAnimation* sk, const std::string& name, bool loop = true);

// Whether the point lies inside the collider's world bounds on x and y (a disabled or missing
// collider holds nothing).
bool InBounds(const engine::Collider2D* collider, engine::Vector3 point);

// A callback that runs only while `self` lives.
template <typename T, typename Fn>
auto Safe(T* self, Fn fn) {
    return engine::Guard(engine::Ref<T>(self), std::move(fn));
}

}  // namespace Zaridar::Toilet
