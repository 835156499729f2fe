#pragma once
// The fit of a camera to a screen, as plain numbers. All in 32-bit float: 1920/1080 must
// compare equal to 16/9 so that the 16:9 screen takes the "fits the width" branch.
#include "engine/core/math.h"

namespace Morvo::Module::Resolution {

struct ResolutionFit {
    float cameraOrthographicSize = 0;       // half height for the full screen
    float cameraOrthographicSizeWidth = 0;  // matching half width
    engine::Vector2 gameRealSize;           // playable half size in world units
    engine::Vector2 gameRealResolution;     // playable area in screen pixels
    engine::Rect viewport{0, 0, 1, 1};      // normalised camera viewport
    float finalOrthographicSize = 0;        // what the camera ends up with
};

// Fits the design area `safetyArea` (pixels) to a screen of screenWidth x screenHeight pixels,
// with the manager's pixels per unit and aspect limits. Both sizes must be positive.
ResolutionFit ComputeResolutionFit(float screenWidth, float screenHeight, engine::Vector2 safetyArea);

// The canvas scaler's width-or-height match for a playable resolution: 0 matches width, 1 height.
float CanvasMatchFor(engine::Vector2 gameRealResolution);

}  // namespace Morvo::Module::Resolution
