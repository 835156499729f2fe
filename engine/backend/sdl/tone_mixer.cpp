/*
 * Turns playing audio sources into sine tones. Collect takes a snapshot of the sources, SetVoices
 * swaps it in, and Mix renders samples and moves the positions on until the next snapshot replaces
 * them. The voice list is shared between those two under the mutex. The phases are used by Mix
 * alone and keyed by voice id, so a tone continues its wave across snapshots.
 */
#include "engine/backend/sdl/tone_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"

namespace engine::sdl {

std::vector<Voice> ToneMixer::Collect() {
    std::vector<Voice> out;
    if (AudioListener::pause) return out;
    for (AudioSource* s : AudioMixer::sources()) {
        if (!s || !s->clip || !s->isPlaying() || s->isWaitingToStart() || s->clip->length <= 0) continue;
        float v = s->effectiveVolume();
        if (v <= 0) continue;
        Voice voice;
        voice.id = s->GetInstanceID();
        voice.frequency = FrequencyFor(s->clip->name);
        voice.volume = std::min(v, 1.0f);
        voice.position = s->time();
        voice.length = s->clip->length;
        voice.loop = s->loop;
        // A negative pitch becomes 0, which holds the position still between snapshots.
        voice.rate = std::max(0.0f, s->pitch);
        out.push_back(voice);
    }
    return out;
}

float ToneMixer::FrequencyFor(const std::string& name) {
    static const float kScale[] = {261.63f, 293.66f, 329.63f, 392.00f, 440.00f, 523.25f, 587.33f, 659.25f};
    // An FNV-1a hash gives a clip name the same note on every run. There are eight notes, so
    // different names can share one.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return kScale[h % (sizeof kScale / sizeof *kScale)];
}

void ToneMixer::SetVoices(std::vector<Voice> voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_ = std::move(voices);
}

void ToneMixer::Mix(float* out, int frames, int channels, int rate) {
    // Silence is written before the checks, so a sample rate of 0 still leaves a defined buffer.
    std::fill(out, out + static_cast<long>(frames) * channels, 0.0f);
    if (rate <= 0 || channels <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const double dt = 1.0 / rate;
    for (Voice& v : voices_) {
        double& phase = phase_[v.id];
        // The sine's advance per sample in radians: 440 Hz at 48000 samples a second gives about
        // 0.0576.
        const double step = 2.0 * M_PI * v.frequency * dt;
        for (int i = 0; i < frames; ++i) {
            // A looping voice wraps, so 2.5 seconds into a 2 second clip reads as 0.5; any other
            // voice stops at its length.
            double pos = v.position;
            if (v.loop && v.length > 0)
                pos = std::fmod(pos, v.length);
            else if (pos >= v.length)
                break;
            // Soft edges at the clip's start and end so no voice clicks in or out.
            double env = std::min(1.0, pos / kFadeSeconds);
            // The fade is linear: 0.003 seconds from an edge, the level is 0.003 / 0.015 = 0.2.
            if (!v.loop) env = std::min(env, (v.length - pos) / kFadeSeconds);
            float s = static_cast<float>(std::sin(phase) * env) * kAmplitude * v.volume;
            for (int c = 0; c < channels; ++c) out[i * channels + c] += s;
            phase = std::fmod(phase + step, 2.0 * M_PI);
            // The rate changes how fast the clip is used up, not the frequency of the tone.
            v.position += dt * v.rate;
        }
    }
    // Voices that ended stay until the next hand-over; their phases go with them then.
    for (auto it = phase_.begin(); it != phase_.end();) {
        bool live = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == it->first; });
        it = live ? std::next(it) : phase_.erase(it);
    }
    // Voices add up: nine at full volume can reach 9 * 0.12 = 1.08, which is cut to 1.
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::sdl
