#pragma once
// A playing voice. Timing runs on the audio clock (AudioSettings::dspTime), which follows
// real frame time and ignores Time::timeScale. isPlaying is true from the moment a start is
// scheduled (Play, PlayDelayed, PlayScheduled) until the clip has ended; false while paused.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public SwitchableComponent {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // playback rate; 0 holds the position
    bool loop = false;
    bool mute = false;
    // Spatial settings (used by the window backend's panning and roll-off).
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    void Play();
    void PlayDelayed(float delaySeconds);
    // Starts at that audio-clock time (at once when it has passed).
    void PlayScheduled(double dspTime);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Started, but its scheduled start has not come yet (it counts as playing, makes no sound).
    bool isWaitingToStart() const;
    // Position in the clip, seconds. Settable while playing, paused or before Play.
    float time() const;
    void SetTime(float t);
    // volume with mute and the listener's master volume applied.
    float effectiveVolume() const;

    // Called by the mixer each audio step: a finished non-looping source stops.
    void MixerStep();

protected:
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    bool Start(double at);
    double position() const;  // unwrapped, pitch applied
    double rate() const;
    State state_ = State::Stopped;
    double scheduledDsp_ = 0;  // audio-clock time at which playback (re)starts
    double offset_ = 0;        // clip position at scheduledDsp_
    double pausedPos_ = 0;
    double pausedWait_ = 0;  // paused before its start: how long it still had to wait
};

}  // namespace engine
