#pragma once
// What the sound manager played, for tests and debugging: each row started by key with its type,
// the scaled time it was asked for and its delay. Off until enabled; the harness clears it
// between tests.
#include <string>
#include <vector>

#include "modules/sound/e_sound_type.h"

namespace Morvo::Module::Sound {

struct SoundTraceEntry {
    std::string key;
    ESoundType type = ESoundType::Effect;
    float time = 0;   // engine::Time::time when asked
    float delay = 0;  // seconds before it sounds
};

class SoundTrace {
public:
    static void Enable(bool on = true);
    static bool enabled();
    static void Clear();
    static void Record(const std::string& key, ESoundType type, float delay);

    static const std::vector<SoundTraceEntry>& Entries();
    // How many times the key was started.
    static int Count(const std::string& key);
    static bool Played(const std::string& key) { return Count(key) > 0; }
    // Keys in the order they were started.
    static std::vector<std::string> Keys();
};

}  // namespace Morvo::Module::Sound
