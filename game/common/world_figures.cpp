/*
 * Builds world objects in code by making a game object and adding components to it. Create parents
 * and places the object, and SpriteObject, Root, Figure and Particles start from it, while Block
 * goes through Placeholder and SpriteObject. Box and Touchable add to an object the caller already
 * has. EffectTemplate makes no object when called: it wraps a function that builds the tree later
 * under a given parent.
 */
#include "game/common/world_figures.h"

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/event_system.h"
#include "modules/input/user_input.h"
#include "modules/resolution/camera_auto_aspect.h"

namespace Zaridar::Figures {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

GameObject* Create(const std::string& name, Transform* parent, Vector3 localPos) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is set once the parent is known, so it counts from the parent and not from the
    // world origin.
    go->transform()->SetLocalPosition(localPos);
    return go;
}

std::shared_ptr<engine::Sprite> Art(const std::string& path) {
    auto s = engine::Resources::Load<engine::Sprite>(path);
    // A missing sprite is only logged. The null goes back to the caller, who must be ready for it.
    if (!s) engine::Debug::LogError("No sprite \"" + path + "\"");
    return s;
}

std::shared_ptr<engine::Sprite> Placeholder(const std::string& name, Vector2 size, engine::Color color) {
    return engine::Sprite::CreatePlaceholder(name, size, color);
}

engine::SpriteRenderer* SpriteObject(const std::string& name, Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                                     Vector3 localPos, int order) {
    GameObject* go = Create(name, parent, localPos);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    return r;
}

engine::SpriteRenderer* Block(const std::string& name, Transform* parent, Vector3 localPos, Vector2 size,
                              engine::Color color, int order) {
    // The name goes to the object; the placeholder sprite itself gets an empty one.
    return SpriteObject(name, parent, Placeholder("", size, color), localPos, order);
}

Transform* Root(const std::string& name, Transform* parent, Vector3 localPos) {
    return Create(name, parent, localPos)->transform();
}

engine::skeleton::SkeletonAnimation* Figure(const std::string& name, Transform* parent, const std::string& data,
                                            Vector3 localPos, int order) {
    GameObject* go = Create(name, parent, localPos);
    auto* sk = go->AddComponent<engine::skeleton::SkeletonAnimation>();
    // Initialising needs loaded data, so it is skipped when the load fails. The component is
    // returned either way, and a non-null result does not prove that the figure has a skeleton.
    if (sk->LoadSkeletonData("skeleton/" + data)) sk->Initialize(true);
    // Order 0 leaves the component's own sorting order untouched.
    if (order != 0) sk->SetSortingOrder(order);
    return sk;
}

engine::BoxCollider2D* Box(GameObject* go, Vector2 size, Vector2 offset, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    if (trigger) box->SetIsTrigger(true);
    return box;
}

Morvo::Module::Input::UserInput* Touchable(GameObject* go, Vector2 size, Vector2 offset, bool drag) {
    Box(go, size, offset);
    auto* input = go->AddComponent<Morvo::Module::Input::UserInput>();
    // The type has to name the shape that Box has just added, so change the two together.
    input->colliderType = Morvo::Module::Input::EColliderType::Box;
    input->useClick = true;
    input->useDrag = drag;
    return input;
}

std::shared_ptr<engine::Prefab> EffectTemplate(const std::string& path, const std::string& name,
                                               const EffectLook& look) {
    // name and look are captured by value because the function runs long after this call. look may
    // even be the temporary made for the default argument, which is gone by then.
    return std::make_shared<engine::Prefab>(path, [name, look](Transform* parent) {
        GameObject* root = GameObject::Create(name, parent);
        GameObject* child = GameObject::Create("Particles", root->transform());
        auto* ps = child->AddComponent<engine::ParticleSystem>();
        ps->main.loop = look.loop;
        ps->main.duration = look.duration;
        ps->main.startLifetime = engine::MinMaxCurve(look.lifetime);
        ps->main.startSpeed = look.speed;
        ps->main.startColor = look.color;
        ps->emission.rateOverTime = look.rate;
        return root;
    });
}

engine::ParticleSystem* Particles(const std::string& name, Transform* parent, Vector3 localPos, const EffectLook& look,
                                  bool emitting) {
    // Takes the same settings as EffectTemplate, but the system sits on the named object itself
    // and not on a child. Whether it loops comes from look.loop, which is false in a default
    // EffectLook.
    auto* ps = Create(name, parent, localPos)->AddComponent<engine::ParticleSystem>();
    ps->main.loop = look.loop;
    ps->main.duration = look.duration;
    ps->main.startLifetime = engine::MinMaxCurve(look.lifetime);
    ps->main.startSpeed = look.speed;
    ps->main.startColor = look.color;
    ps->emission.rateOverTime = look.rate;
    // The rate is set even when emission is off, so switching it on later is enough to start the
    // effect.
    ps->emission.enabled = emitting;
    return ps;
}

engine::Camera* MainCamera(float orthographicSize, Vector2 position) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({position.x, position.y, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(orthographicSize);
    // The exact comparison works for the default argument and for the literal 3.6f. A computed
    // size that is off by a rounding step would get no aspect fitting.
    if (orthographicSize == 3.6f) go->AddComponent<Morvo::Module::Resolution::CameraAutoAspect>();
    // Each call makes another event system along with the camera, so call this once per scene.
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    return cam;
}

}  // namespace Zaridar::Figures
