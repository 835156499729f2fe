#pragma once
// Placeholder sound: every playing source is heard as a soft tone for its clip's length, at
// its volume (mute and the listener's master volume applied). The main thread hands over the
// playing voices once a frame; the audio thread mixes them and carries them on between frames.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine::sdl {

struct Voice {
    int id = 0;             // the source's instance id: a voice keeps its phase across frames
    float frequency = 440;  // Hz
    float volume = 0;       // 0..1, everything applied
    double position = 0;    // seconds into the clip
    double length = 0;      // the clip's length
    bool loop = false;
    float rate = 1;  // clip seconds per second (pitch)
};

class ToneMixer {
public:
    static constexpr float kAmplitude = 0.12f;  // of full scale, at volume 1
    static constexpr double kFadeSeconds = 0.015;

    // The voices of the playing sources now (none while the listener is paused).
    static std::vector<Voice> Collect();
    // A clip's tone: from its name, on a pentatonic scale, so clips are told apart by ear.
    static float FrequencyFor(const std::string& clipName);

    void SetVoices(std::vector<Voice> voices);
    // Adds nothing and writes silence when no voice plays. Interleaved float samples.
    void Mix(float* out, int frames, int channels, int sampleRate);

private:
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<int, double> phase_;  // audio thread's own
};

}  // namespace engine::sdl
