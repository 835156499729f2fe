#pragma once
// The screen (window or device) in pixels. Headless: settable, 1280 x 720 by default.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Sizes of zero or less are refused with a warning.
    static void SetResolution(int w, int h);
    static void SetDpi(float d) { dpi_ = d; }
    static void Reset();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 160.0f;
};

}  // namespace engine
