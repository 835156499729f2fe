#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine::ui {

class Canvas;

// Sets its canvas's scale factor: constant, or from the screen against a reference
// resolution, matching width (0), height (1) or between them on a log scale.
class CanvasScaler : public SwitchableComponent {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of w x h pixels (1 and a warning for a degenerate reference).
    float ComputeScale(float w, float h) const;
    void Apply(Canvas& canvas) const;

private:
    float match_ = 0.0f;
    mutable bool warned_ = false;
};

}  // namespace engine::ui
