/*
 * Copies a renderer's current target into memory and encodes it as a PNG, logging the outcome. It
 * reads back whatever has been drawn so far, so it has to run after the drawing and before the
 * present.
 */
#include "engine/backend/sdl/screenshot.h"

#include <vector>

// A private copy: other binaries of the project may carry their own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/debug.h"

namespace engine::sdl {

bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Debug::LogError(std::string("Screenshot: the renderer has no size: ") + SDL_GetError());
        return false;
    }
    // Four bytes a pixel, rows packed without padding: 1280 x 720 takes 3,686,400 bytes with a
    // pitch of 5120. RGBA32 means R, G, B, A in byte order on any machine, which is the order the
    // PNG writer takes.
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
        Debug::LogError(std::string("Screenshot: could not read the frame: ") + SDL_GetError());
        return false;
    }
    // The screen is opaque, whatever the target's alpha says.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        Debug::LogError("Screenshot: could not write '" + path + "'");
        return false;
    }
    Debug::Log("Screenshot: " + path + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return true;
}

}  // namespace engine::sdl
