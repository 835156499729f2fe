#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Base of the canvas components. Switching one on or off marks the layout around its object
// (sizes and layout settings are read from the enabled components only).
class UIBehaviour : public Behaviour {
public:
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const { return RectTransform::Of(this); }

protected:
    void OnEnable() override { MarkLayout(); }
    void OnDisable() override { MarkLayout(); }
    // Queues the layout around this object for the next rebuild.
    void MarkLayout() const;
};

}  // namespace engine::ui
