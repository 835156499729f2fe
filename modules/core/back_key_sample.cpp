/*
 * Builds a scene of three hidden panels in a row, each with an open button below it that shows the
 * panel and a close button inside that hides it. Showing a panel enables the back key on its close
 * button, which puts that button on the shared list; hiding the panel takes it off again. Pressing
 * close and releasing escape both end in the same onComplete listener.
 */
#include "modules/core/back_key_sample.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/back_key.h"
#include "modules/core/custom_ui_button.h"

namespace Morvo::Module::Core {

namespace {
using engine::GameObject;
using engine::ui::RectTransform;

GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                engine::Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    go->AddComponent<engine::ui::Image>()->SetColor(color);
    return go;
}

void Caption(GameObject* on, const std::string& text) {
    GameObject* go = GameObject::CreateUI("Text", on->transform());
    auto* t = go->AddComponent<engine::ui::Text>();
    t->SetText(text);
    t->fontSize = 24;
    // The caption takes no pointer hits, so a press lands on the box beneath it.
    t->raycastTarget = false;
    t->SetColor(engine::Color::black());
}

void Build(engine::Scene&) {
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    constexpr int kPanels = 3;
    for (int i = 0; i < kPanels; ++i) {
        // Gives x = -400, 0 and 400; panels 360 wide therefore stand 40 apart.
        float x = -400.0f + 400.0f * static_cast<float>(i);
        GameObject* panel = Box("Panel" + std::to_string(i), canvasGo->transform(), {x, 40.0f * i}, {360, 300},
                                {0.9f, 0.9f - 0.2f * static_cast<float>(i), 0.6f, 1});
        // Panels come up hidden; wiring first, so the close button wakes with its target set.
        panel->SetActive(false);
        GameObject* close = Box("CloseButton", panel->transform(), {0, -100}, {160, 70}, {1, 0.5f, 0.4f, 1});
        Caption(close, "close " + std::to_string(i));
        auto* button = close->AddComponent<CustomUIButton>();
        button->scaleTarget = close->GetComponent<engine::ui::Image>();
        // Must sit on the same object as the CustomUIButton, because the back key finds its button
        // with GetComponent when enabled.
        close->AddComponent<BackKey>();
        engine::Ref<GameObject> panelRef(panel);
        button->onComplete.AddListener([panelRef, i] {
            // Hiding the panel disables its back key, so the next escape reaches the panel opened
            // before it: open 0, then 2, and the first release closes 2, the second 0.
            if (panelRef) panelRef->SetActive(false);
            engine::Debug::Log("close panel " + std::to_string(i));
        });

        // Parented to the canvas and not to the panel, so it stays usable while the panel is
        // hidden.
        GameObject* open =
            Box("OpenButton" + std::to_string(i), canvasGo->transform(), {x, -300}, {200, 70}, {0.6f, 0.8f, 1, 1});
        Caption(open, "open " + std::to_string(i));
        open->AddComponent<engine::ui::Button>()->onClick.AddListener([panelRef, i] {
            if (panelRef) panelRef->SetActive(true);
            engine::Debug::Log("open panel " + std::to_string(i));
        });
    }
}
}  // namespace

void RegisterBackKeySampleScene() { engine::SceneManager::RegisterScene("BackKeySample", Build); }

}  // namespace Morvo::Module::Core
