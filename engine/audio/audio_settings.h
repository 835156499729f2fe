#pragma once
// The audio clock and the headless mixer. The mixer runs in Phase::Audio: the clock moves by
// the frame's unscaled time and finished sources stop. The window backend reads the same
// sources to play its placeholder tones.
#include <vector>

namespace engine {

class AudioSource;

class AudioSettings {
public:
    // Seconds on the audio clock since the engine started.
    static double dspTime();
    static int outputSampleRate() { return 44100; }
};

class AudioMixer {
public:
    static void Install();
    static void Step(double seconds);
    static const std::vector<AudioSource*>& sources();
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);
    static void Reset();
};

}  // namespace engine
