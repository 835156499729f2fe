#pragma once
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Runs the layout of a subtree: widths first, then heights (texts wrap at their new width).
// Per axis, sizes are computed bottom-up (layout inputs, then size fitters), then groups
// place their children top-down.
//
// The frame rebuilds only what changed. Whatever a layout reads marks its object when it
// changes: rectangles (size, anchors, pivot, parent), layout group, layout element and size
// fitter settings, texts and sprites, components switched on or off. Groups and texts also
// compare their children and text settings once a frame, so a child made, destroyed, moved or
// switched, or a public text field assigned, is never missed. A mark rebuilds the subtree from
// the highest object whose size feeds the layout of its parent's group, once, under active root
// canvases only (as the full rebuild did).
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // Queues the layout around rt for the next rebuild of marked layouts.
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Rebuilds what was marked since the last call (the UI system calls it twice a frame).
    static void RebuildMarkedLayouts();

    // Layout subtrees rebuilt by RebuildMarkedLayouts since the start (a test's view of the work).
    static long long rebuiltSubtrees();
    // A check for tests and debugging: rebuilds every root canvas from scratch and returns the
    // paths of the objects whose rectangle that moved or resized, which a complete set of marks
    // leaves empty.
    static std::vector<std::string> FullRebuildChanges();
    static void ResetAll();
};

}  // namespace engine::ui
