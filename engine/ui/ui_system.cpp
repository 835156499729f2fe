#include "engine/ui/ui_system.h"

#include "engine/core/systems.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void InstallUI() {
    Transform::SetRectFactory(+[]() -> std::unique_ptr<Transform> { return std::make_unique<RectTransform>(); });
    Systems::Add(Phase::EventSystem, "ui.events", [] {
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    // After LateUpdate: what the frame changed is laid out before anything reads or draws it.
    Systems::Add(Phase::Audio, "ui.layout", [] { Canvas::ForceUpdateCanvases(); });
    Systems::AddReset("ui", [] {
        Canvas::ResetAll();
        EventSystem::ResetAll();
        LayoutRebuilder::ResetAll();
    });
}

}  // namespace engine::ui
