#pragma once
// Builders for world objects, shared by every scene builder of the game: plain objects, sprite
// objects with placeholder or loaded art, skeleton figures, touch targets, effect templates and
// the main camera. Each sets what the editor would have set and nothing else.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class ParticleSystem;
class Prefab;
class Sprite;
class SpriteRenderer;
class BoxCollider2D;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar::Figures {

// An empty object at a local position.
engine::GameObject* Create(const std::string& name, engine::Transform* parent, engine::Vector3 localPos = {0, 0, 0});

// A built-in sprite by resource path (logged when missing), or placeholder art of one colour.
std::shared_ptr<engine::Sprite> Art(const std::string& path);
std::shared_ptr<engine::Sprite> Placeholder(const std::string& name, engine::Vector2 size, engine::Color color);

// An object drawing `sprite` in sorting order `order`.
engine::SpriteRenderer* SpriteObject(const std::string& name, engine::Transform* parent,
                                     std::shared_ptr<engine::Sprite> sprite, engine::Vector3 localPos, int order = 0);

// An object drawing an unnamed placeholder of one colour: the scene builders' stand-in art.
engine::SpriteRenderer* Block(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                              engine::Vector2 size, engine::Color color, int order = 0);

// An empty object's transform (a group or a marker).
engine::Transform* Root(const std::string& name, engine::Transform* parent, engine::Vector3 localPos = {0, 0, 0});

// A skeleton figure from content/skeleton/<data>.json, initialised when the data loads.
engine::skeleton::SkeletonAnimation* Figure(const std::string& name, engine::Transform* parent, const std::string& data,
                                            engine::Vector3 localPos = {0, 0, 0}, int order = 0);

// A box collider of `size` at `offset` (a trigger when asked).
engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vector2 size, engine::Vector2 offset = {0, 0},
                           bool trigger = false);

// A touch target: a box collider of `size` at `offset` and a user input taking clicks (and drags
// when `drag`). Stages arm it themselves; this only lays it out.
Morvo::Module::Input::UserInput* Touchable(engine::GameObject* go, engine::Vector2 size,
                                           engine::Vector2 offset = {0, 0}, bool drag = false);

// An effect template registered by path: a root with its particles on the first child, as the
// effect pool expects.
struct EffectLook {
    engine::Color color{1, 1, 1, 1};
    bool loop = false;
    float duration = 0.6f;
    float lifetime = 0.6f;
    float speed = 3.0f;
    float rate = 40.0f;
};
std::shared_ptr<engine::Prefab> EffectTemplate(const std::string& path, const std::string& name,
                                               const EffectLook& look = {});

// A looping particle system on its own object (emitting or switched off).
engine::ParticleSystem* Particles(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                                  const EffectLook& look, bool emitting);

// The main camera (orthographic, tagged "MainCamera", at z -10) and the UI event system. At the
// design half height (3.6, the 1280 x 720 design area) the camera is fitted to the screen's
// shape every frame, so the design area shows whole at any aspect; other sizes stay as given.
engine::Camera* MainCamera(float orthographicSize = 3.6f, engine::Vector2 position = {0, 0});

}  // namespace Zaridar::Figures
