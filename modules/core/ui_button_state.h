#pragma once
// A component that takes the UI system's pointer enter, exit, down and up notifications.
#include "engine/core/game_object.h"
#include "engine/ui/event_handlers.h"

namespace Morvo::Module::Core {

class UIButtonState : public engine::Behaviour,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override {}
    void OnPointerExit(engine::ui::PointerEventData& eventData) override {}
    void OnPointerDown(engine::ui::PointerEventData& eventData) override {}
    void OnPointerUp(engine::ui::PointerEventData& eventData) override {}
};

}  // namespace Morvo::Module::Core
