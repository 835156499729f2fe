#pragma once
// SDL events into the engine: mouse, touch fingers and keys into the Input queue (Escape and
// the device back key as the back key), focus into pause and resume, close into quit.
#include <map>

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace engine::sdl {

class SdlEvents {
public:
    // windowW x windowH: the window's size in the units mouse events use; positions are scaled
    // to the engine's screen and flipped to a bottom-left origin.
    void Handle(const SDL_Event& e, int windowW, int windowH);
    // KeyCode::None for keys the engine does not know.
    static KeyCode MapKey(SDL_Keycode key);

private:
    // SDL finger ids are arbitrary; the engine's are small and reused once lifted.
    int FingerFor(SDL_FingerID id, bool allocate);
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
