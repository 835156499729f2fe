#pragma once
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Runs the layout of a subtree: widths first, then heights (texts wrap at their new width).
// Per axis, sizes are computed bottom-up (layout inputs, then size fitters), then groups
// place their children top-down. The UI system runs it for every canvas each frame.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine::ui
