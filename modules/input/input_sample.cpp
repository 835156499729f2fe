/*
 * Builds a demo scene in code and shows what its two targets report, by tinting them and writing
 * to the log. Enabling the demo hands its box to the input manager and attaches listeners;
 * disabling it removes them by the ids kept from wiring. The scene therefore creates the demo
 * object inactive and fills in its references before switching it on. While input is held, each
 * update also logs the pointer's world position.
 */
#include "modules/input/input_sample.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "modules/input/input_manager.h"
#include "modules/resolution/camera_auto_aspect.h"

namespace Morvo::Module::Input {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
// Two decimals for each part: (0.5, -1.25, 0) prints as (0.50, -1.25, 0.00).
std::string VecText(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string VecText(engine::Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
// Does nothing for a target without a sprite renderer of its own.
void Tint(UserInput* t, engine::Color c) {
    if (auto* r = t->GetComponent<engine::SpriteRenderer>()) r->SetColor(c);
}
}  // namespace

void InputSample::OnEnable() {
    // The boundary belongs to the shared manager, so it limits every target that clamps its
    // movement, not just these two.
    InputManager::Instance()->SetMovableBoundary(boundary.get());
    if (boxTarget) Wire(boxTarget.get(), _box);
    if (polygonTarget) Wire(polygonTarget.get(), _polygon);
}

void InputSample::OnDisable() {
    if (boxTarget) Unwire(boxTarget.get(), _box);
    if (polygonTarget) Unwire(polygonTarget.get(), _polygon);
}

// The listeners capture nothing and work on the target passed to them, so they do not depend on
// the demo object. The ids are stored because removal needs them; wiring twice without unwiring
// would overwrite the first set.
void InputSample::Wire(UserInput* target, Listeners& ids) {
    ids.press = target->onPress.AddListener([](UserInput* t) {
        Tint(t, engine::Color::green());
        engine::Debug::Log(fmt::format("Press. IsEnter : {0}", BoolText(t->IsEnter())));
    });
    ids.release = target->onRelease.AddListener([](UserInput* t) {
        Tint(t, engine::Color::blue());
        engine::Debug::Log(fmt::format("Release. IsEnter : {0}", BoolText(t->IsEnter())));
    });
    ids.drag = target->onDrag.AddListener([](UserInput* t) { engine::Debug::Log("Drag. : " + t->gameObject()->name); });
}

// The ids must come from wiring this same target.
void InputSample::Unwire(UserInput* target, const Listeners& ids) {
    target->onPress.RemoveListener(ids.press);
    target->onRelease.RemoveListener(ids.release);
    target->onDrag.RemoveListener(ids.drag);
}

void InputSample::Update() {
    // Without this test, a touch device with no finger down would log the manager's warning every
    // frame.
    const bool hasInput =
        engine::Input::mousePresent ? engine::Input::GetMouseButton(0) : engine::Input::touchCount() > 0;
    if (!hasInput) return;
    auto* m = InputManager::Instance();
    engine::Debug::Log(fmt::format("[input position]  3d: {0},  2d : {1}", VecText(m->GetInputWorldPosition()),
                                   VecText(m->GetInputWorldPosition2d())));
}

void RegisterInputScenes() {
    engine::SceneManager::RegisterScene("InputSample", [](engine::Scene&) {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->AddComponent<engine::Camera>();
        camObject->AddComponent<Resolution::CameraAutoAspect>();

        auto* area = engine::GameObject::Create("Boundary");
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        // Spans x from -5 to 5 and y from -3 to 3. Both targets reach 0.75 from their centre, so
        // without custom padding the centre can travel to 4.25 sideways and 2.25 up or down.
        box->SetSize({10, 6});
        box->SetIsTrigger(true);

        auto target = [](const std::string& name, engine::Vector3 pos, engine::Color color) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(pos);
            auto* r = go->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(engine::Sprite::CreatePlaceholder(name, {1.5f, 1.5f}, color));
            return go;
        };
        auto* boxObject = target("BoxTarget", {-2, 0, 0}, engine::Color::white());
        boxObject->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
        auto* polygonObject = target("PolygonTarget", {2, 0, 0}, engine::Color::yellow());
        // Higher sorting orders are hit first, so where the two overlap the polygon takes the
        // press as long as the box stays below 1.
        polygonObject->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
        polygonObject->AddComponent<engine::PolygonCollider2D>()->SetPaths(
            {{{0, 0.75f}, {0.75f, -0.75f}, {-0.75f, -0.75f}}});

        auto* demoObject = engine::GameObject::Create("InputSample");
        demoObject->SetActive(false);  // wired first, enabled last
        auto* demo = demoObject->AddComponent<InputSample>();
        demo->boundary = box;
        for (auto* go : {boxObject, polygonObject}) {
            // Added after the colliders, since a UserInput that finds none on waking gives itself
            // a circle.
            auto* u = go->AddComponent<UserInput>();
            u->useClick = true;
            u->useDrag = true;
            // Called by hand because Awake computes the paddings only if useDrag is already set by
            // then.
            u->RefreshColliderData();
            (go == boxObject ? demo->boxTarget : demo->polygonTarget) = u;
        }
        demoObject->SetActive(true);
    });
}

}  // namespace Morvo::Module::Input
