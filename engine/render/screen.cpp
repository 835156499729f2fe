/*
 * Changes the shared screen size and restores its defaults; a refused size leaves both dimensions
 * untouched.
 */
#include "engine/render/screen.h"

#include "engine/core/debug.h"

namespace engine {

void Screen::SetResolution(int w, int h) {
    if (w <= 0 || h <= 0) {
        Debug::LogWarning(
            fmt::format("Screen.SetResolution: {} x {} is not a screen size; kept {} x {}", w, h, width_, height_));
        return;
    }
    width_ = w;
    height_ = h;
}

void Screen::Reset() {
    // These repeat the header's initial values, so change both together.
    width_ = 1280;
    height_ = 720;
    dpi_ = 160.0f;
}

}  // namespace engine
