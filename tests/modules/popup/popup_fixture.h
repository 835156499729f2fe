#pragma once
// A scene with an event system and a camera; popups go on the manager's own canvas.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/event_system.h"
#include "modules/popup/popup_manager.h"

namespace popup_test {

class PopupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("PopupTestScene", [](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
            auto* cam = engine::GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
        });
        h.LoadScene("PopupTestScene");
    }
    Morvo::Module::Popup::PopupManager* M() { return Morvo::Module::Popup::PopupManager::Instance(); }
    // Path of a popup's child for tapping.
    static std::string PathOf(engine::GameObject* go) {
        std::string p = go->name;
        for (auto* g = go->parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
        return p;
    }
    void Tap(engine::Component* c) {
        h.Step();  // the popup's start handler runs before its first frame
        ASSERT_TRUE(input.TapUI(PathOf(c->gameObject())));
    }
    engine::testing::InputDriver input{h};
};

}  // namespace popup_test
