#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Base of the canvas components.
class UIBehaviour : public Behaviour {
public:
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
};

}  // namespace engine::ui
