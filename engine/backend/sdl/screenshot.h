#pragma once
// What a renderer has drawn, written as a PNG file.
#include <string>

#include <SDL2/SDL.h>

namespace engine::sdl {

// Reads the renderer's current target (before it is presented). False, with a logged error,
// when the pixels cannot be read or the file cannot be written.
bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine::sdl
