#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

// A plain button: a click (down and up on it) raises onClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override {
        if (IsActive() && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine::ui
