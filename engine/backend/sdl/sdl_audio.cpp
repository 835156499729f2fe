#include "engine/backend/sdl/sdl_audio.h"

#include <dlfcn.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace engine::sdl {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a page of its own errors to stderr when there is no sound card; the one warning
// below says the same. SDL loads ALSA at run time, so its error handler is reached the same way.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
    // The library stays loaded so the handler stays in place.
}

}  // namespace

bool SdlAudio::Open() {
    if (device_) return true;
    QuietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogWarning(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
            return false;
        }
        startedSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) {
        Debug::LogWarning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
}

void SdlAudio::Update() {
    if (!device_) return;
    mixer_.SetVoices(Application::isPaused() ? std::vector<Voice>{} : ToneMixer::Collect());
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    int channels = a->spec_.channels > 0 ? a->spec_.channels : 2;
    int frames = len / static_cast<int>(sizeof(float)) / channels;
    a->mixer_.Mix(reinterpret_cast<float*>(stream), frames, channels, a->spec_.freq);
}

}  // namespace engine::sdl
