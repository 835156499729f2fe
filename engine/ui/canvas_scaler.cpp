/*
 * Works out a scale factor from the screen or camera size and writes it to the canvas, together
 * with the pixels per unit. Canvas placement calls Apply() before it reads the factor.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) {
        // Warns once per scaler, since this can run every frame.
        if (!warned_) Debug::LogWarning("CanvasScaler: reference resolution or screen has no area; scale 1");
        warned_ = true;
        return 1.0f;
    }
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Averaging logarithms makes doubling and halving cancel: ratios 2 and 0.5 at match
            // 0.5 give 2^0 = 1, where a plain average gives 1.25.
            float lw = std::log2(sx), lh = std::log2(sy);
            return std::pow(2.0f, lw + (lh - lw) * match_);
        }
    }
}

void CanvasScaler::Apply(Canvas& canvas) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A camera canvas fills its camera's viewport, which may be smaller than the screen.
    if (Camera* cam = canvas.eventCamera(); cam && canvas.renderMode == RenderMode::ScreenSpaceCamera) {
        w = cam->pixelRect().width;
        h = cam->pixelRect().height;
    }
    canvas.referencePixelsPerUnit = referencePixelsPerUnit;
    canvas.SetScaleFactor(ComputeScale(w, h));
}

}  // namespace engine::ui
