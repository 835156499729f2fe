/*
 * Keeps the audio clock and the list of registered sources, and in each audio phase moves the
 * clock before stepping the sources.
 */
#include "engine/audio/audio_settings.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"

namespace engine {
namespace {
struct MixerState {
    double dsp = 0;
    // Plain pointers that own nothing, so a source has to unregister before it is destroyed.
    std::vector<AudioSource*> sources;
};
MixerState& M() {
    static MixerState m;
    return m;
}
}  // namespace

double AudioSettings::dspTime() { return M().dsp; }

const std::vector<AudioSource*>& AudioMixer::sources() { return M().sources; }

void AudioMixer::Register(AudioSource* s) { M().sources.push_back(s); }

void AudioMixer::Unregister(AudioSource* s) {
    auto& v = M().sources;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void AudioMixer::Step(double seconds) {
    // A zero or negative step leaves the clock where it is, but the sources are still stepped.
    if (seconds > 0) M().dsp += seconds;
    for (auto* s : M().sources) s->MixerStep();
}

// Registered sources stay in the list.
void AudioMixer::Reset() {
    M().dsp = 0;
    AudioListener::Reset();
}

void AudioMixer::Install() {
    AudioClip::Install();
    Systems::Add(Phase::Audio, "AudioMixer", [] { Step(Time::unscaledDeltaTime); });
    Systems::AddReset("AudioMixer", [] { Reset(); });
}

}  // namespace engine
