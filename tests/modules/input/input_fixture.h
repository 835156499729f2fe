#pragma once
// A 1280 x 720 screen with a main camera of half height 3.6, so the visible area is
// 12.8 x 7.2 world units around the origin, and helpers to make targets and touch them.
#include <string>

#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"

namespace input_test {

using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Input::InputManager;
using Morvo::Module::Input::UserInput;

class InputTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Touch", [](engine::Scene&) {});
        h.LoadScene("Touch");
        engine::Screen::SetResolution(1280, 720);
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(3.6f);
    }

    // A box target of `size`, pressable and draggable unless told otherwise.
    UserInput* Box(const std::string& name, Vector3 pos, int order = 0, Vector2 size = {1, 1}, bool drag = true) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        auto* u = go->AddComponent<UserInput>();
        u->useClick = true;
        u->useDrag = drag;
        u->RefreshColliderData();
        return u;
    }

    Vector2 Screen(Vector3 world) const { return Vector2(cam->WorldToScreenPoint(world)); }

    // Mouse, one frame each.
    void MouseDown(Vector3 w) {
        engine::Input::QueueMouseMove(Screen(w));
        engine::Input::QueueMouseButton(0, true);
        h.Step();
    }
    void MouseTo(Vector3 w) {
        engine::Input::QueueMouseMove(Screen(w));
        h.Step();
    }
    void MouseUp() {
        engine::Input::QueueMouseButton(0, false);
        h.Step();
    }
    void Key(engine::KeyCode k) {
        engine::Input::QueueKey(k, true);
        h.Step();
        engine::Input::QueueKey(k, false);
        h.Step();
    }

    InputManager* manager() { return InputManager::Instance(); }

    engine::Camera* cam = nullptr;
};

}  // namespace input_test
