/*
 * Resizes its rectangle along one axis to the minimum or preferred size that LayoutUtility
 * reports, leaving an unconstrained axis alone; axis 0 is horizontal and other values are
 * vertical.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode m = fit_[axis ? 1 : 0];
    RectTransform* rt = rectTransform();
    if (m == FitMode::Unconstrained || !rt) return;
    float size =
        m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
