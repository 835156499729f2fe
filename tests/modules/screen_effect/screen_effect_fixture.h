#pragma once
// A scene with a camera and an event system; the manager comes up on first use.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "modules/screen_effect/screen_effect_manager.h"

namespace screen_effect_test {

using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::ScreenEffect::ScreenExtension;

inline void BuildCameraScene(const std::string& cameraName) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* cam = engine::GameObject::Create(cameraName);
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
}

class ScreenEffectTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("FxSceneA", [](engine::Scene&) { BuildCameraScene("CameraA"); });
        engine::SceneManager::RegisterScene("FxSceneB", [](engine::Scene&) { BuildCameraScene("CameraB"); });
        h.LoadScene("FxSceneA");
    }
    void TearDown() override { ScreenExtension::SetCharNameProvider(nullptr); }

    ScreenEffectManager* M() { return ScreenEffectManager::Instance(); }
    ScreenExtension* X() { return M()->Extension.get(); }
    engine::GameObject* CanvasObject() { return M()->transform()->Find("Canvas")->gameObject(); }
    // The touch block is on while the canvas's block image takes pointer hits.
    bool Blocked() {
        auto* t = M()->transform()->Find("Canvas/Block");
        return t && t->gameObject()->GetComponent<engine::ui::Image>()->raycastTarget;
    }
};

}  // namespace screen_effect_test
