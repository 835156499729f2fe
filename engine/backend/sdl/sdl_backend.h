#pragma once
// The window backend: a resizable window of the design size, the real clock at the target
// frame rate, SDL events into this frame's input, the scene drawn every frame, placeholder
// sound, and a screenshot of the frame on request.
#include <functional>
#include <string>

namespace engine {

class SdlBackend {
public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 720;

    // Whether a display is announced (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayPresent();
    // Opens the window, its renderer and the sound device, and hooks drawing and sound into the
    // frame. False, with a logged warning, when there is no display to open it on; no sound
    // device only means silence.
    static bool Open(const std::string& title, int width = kDesignWidth, int height = kDesignHeight);
    static bool isOpen();
    // Runs frames until the application quits or the window closes, or until `seconds` of
    // unscaled time have passed when seconds >= 0. With a screenshot path that last frame is
    // written as PNG. False when the screenshot could not be written.
    static bool Run(double seconds = -1, const std::string& screenshotPath = "");
    static void Close();

    // Without a window: draws the scene as it stands into an offscreen picture of the screen's
    // size and writes it as PNG. False, with a logged error, on failure. whileDrawn runs after
    // the drawing, while text is measured with the fonts that drew it.
    static bool WriteOffscreenScreenshot(const std::string& path, const std::function<void()>& whileDrawn = {});
};

}  // namespace engine
