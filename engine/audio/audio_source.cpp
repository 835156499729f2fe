#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

AudioSource::AudioSource() { AudioMixer::Register(this); }
AudioSource::~AudioSource() { AudioMixer::Unregister(this); }

double AudioSource::rate() const { return std::fabs(static_cast<double>(pitch)); }

double AudioSource::position() const {
    double run = std::max(0.0, AudioSettings::dspTime() - scheduledDsp_);
    return offset_ + run * rate();
}

bool AudioSource::Start(double at) {
    if (!clip) {
        Debug::LogWarning("AudioSource on \"" + (gameObject() ? gameObject()->name : std::string()) +
                          "\" has no clip to play");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return false;
    }
    if (state_ != State::Stopped) offset_ = 0;  // Play restarts a playing or paused source
    state_ = State::Playing;
    scheduledDsp_ = std::max(at, AudioSettings::dspTime());
    return true;
}

void AudioSource::Play() { Start(AudioSettings::dspTime()); }
void AudioSource::PlayDelayed(float delaySeconds) { Start(AudioSettings::dspTime() + std::max(0.0f, delaySeconds)); }
void AudioSource::PlayScheduled(double dspTime) { Start(dspTime); }

void AudioSource::Stop() {
    state_ = State::Stopped;
    offset_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    if (!isPlaying()) {  // already ended, not yet swept by the mixer
        Stop();
        return;
    }
    pausedPos_ = position();
    pausedWait_ = std::max(0.0, scheduledDsp_ - AudioSettings::dspTime());
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    offset_ = pausedPos_;
    scheduledDsp_ = AudioSettings::dspTime() + pausedWait_;
}

bool AudioSource::isWaitingToStart() const {
    return state_ == State::Playing && AudioSettings::dspTime() < scheduledDsp_;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !clip) return false;
    if (loop || rate() == 0) return true;
    return position() < clip->length;
}

float AudioSource::time() const {
    if (!clip) return 0;
    double len = clip->length;
    double p;
    switch (state_) {
        case State::Paused: p = pausedPos_; break;
        case State::Playing:
            if (!isPlaying()) return 0;
            p = position();
            break;
        default: p = offset_; break;
    }
    if (loop && len > 0) p = std::fmod(p, len);
    return static_cast<float>(std::min(p, len));
}

void AudioSource::SetTime(float t) {
    double len = clip ? clip->length : 0;
    double v = std::clamp<double>(std::isfinite(t) ? t : 0.0, 0.0, len);
    switch (state_) {
        case State::Paused: pausedPos_ = v; break;
        case State::Playing:
            offset_ = v;
            scheduledDsp_ = std::max(scheduledDsp_, AudioSettings::dspTime());
            break;
        default: offset_ = v; break;
    }
}

float AudioSource::effectiveVolume() const {
    if (mute || AudioListener::pause) return 0;
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
}

void AudioSource::MixerStep() {
    if (state_ == State::Playing && !isPlaying()) Stop();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
