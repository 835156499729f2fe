#pragma once
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

// Clips the graphics below it to its rectangle (for drawing and for pointer hits), as the
// viewport of a scroll view does.
class RectMask2D : public UIBehaviour {};

}  // namespace engine::ui
