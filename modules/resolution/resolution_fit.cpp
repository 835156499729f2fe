#include "modules/resolution/resolution_fit.h"

#include "modules/resolution/resolution_manager.h"

namespace Morvo::Module::Resolution {

using RM = ResolutionManager;

ResolutionFit ComputeResolutionFit(float screenWidth, float screenHeight, engine::Vector2 safetyArea) {
    ResolutionFit f;
    const float a = screenWidth / screenHeight;
    const float ppu = static_cast<float>(RM::PPU);

    // The design width fills a narrow screen, the design height a wide one.
    const float size = a <= RM::DEFAULT_ASPECT ? safetyArea.x / ppu * 0.5f / a : safetyArea.y / ppu * 0.5f;
    f.cameraOrthographicSize = size;
    f.cameraOrthographicSizeWidth = a * size;
    const float o = f.cameraOrthographicSize;
    const float w = f.cameraOrthographicSizeWidth;

    if (a > RM::MAX_ASPECT) {
        f.gameRealSize = {o * RM::MAX_ASPECT, o};
        f.gameRealResolution = {RM::MAX_ASPECT * screenHeight, screenHeight};
    } else if (a < RM::MIN_ASPECT) {
        f.gameRealSize = {w, w / RM::MIN_ASPECT};
        f.gameRealResolution = {screenWidth, screenWidth / RM::MIN_ASPECT};
    } else {
        f.gameRealSize = {w, o};
        f.gameRealResolution = {screenWidth, screenHeight};
    }

    // Equal bars on both sides beyond the widest aspect, above and below under the narrowest.
    const float vw = f.gameRealSize.x / w;
    const float vh = f.gameRealSize.y / o;
    f.viewport = engine::Rect((1.0f - vw) / 2.0f, (1.0f - vh) / 2.0f, vw, vh);

    f.finalOrthographicSize = size;
    if (a <= RM::MIN_ASPECT) f.finalOrthographicSize = safetyArea.x / ppu * 0.5f / RM::MIN_ASPECT;
    return f;
}

float CanvasMatchFor(engine::Vector2 r) {
    // Before any fit the resolution is (0, 0), which is not below the design ratio: height.
    if (r.y == 0.0f) return 1.0f;
    return r.x / r.y < RM::DEFAULT_ASPECT ? 0.0f : 1.0f;
}

}  // namespace Morvo::Module::Resolution
