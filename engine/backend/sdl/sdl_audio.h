#pragma once
// The sound device: plays the tone mixer. Without a device (none present, or it refuses to
// open) the game runs silent, with one logged warning.
#include <SDL2/SDL.h>

#include "engine/backend/sdl/tone_mixer.h"

namespace engine::sdl {

class SdlAudio {
public:
    // False (and a warning) when there is no sound; the game goes on either way.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    // Once a frame: the playing sources as voices; silence while the application is paused.
    void Update();
    ToneMixer& mixer() { return mixer_; }

private:
    static void Callback(void* self, Uint8* stream, int len);
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    ToneMixer mixer_;
    bool startedSubsystem_ = false;
};

}  // namespace engine::sdl
