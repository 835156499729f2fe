/*
 * Keeps a log of started sounds in one function-local state that all the static methods share.
 * Record appends only while tracing is on; switching it off keeps the entries until Clear or a
 * systems reset.
 */
#include "modules/sound/sound_trace.h"

#include "engine/core/systems.h"
#include "engine/core/time.h"

namespace Morvo::Module::Sound {

namespace {
struct TraceState {
    bool on = false;
    std::vector<SoundTraceEntry> entries;
};
TraceState& S() {
    static TraceState s = [] {
        // Runs once, at the first use of S. The reset callback calls S itself, so it must not be
        // run until this initialiser has returned.
        engine::Systems::AddReset("SoundTrace", [] {
            S().on = false;
            S().entries.clear();
        });
        return TraceState{};
    }();
    return s;
}
}  // namespace

void SoundTrace::Enable(bool on) { S().on = on; }
bool SoundTrace::enabled() { return S().on; }
void SoundTrace::Clear() { S().entries.clear(); }

void SoundTrace::Record(const std::string& key, ESoundType type, float delay) {
    auto& s = S();
    if (!s.on) return;
    s.entries.push_back({key, type, engine::Time::time, delay});
}

const std::vector<SoundTraceEntry>& SoundTrace::Entries() { return S().entries; }

int SoundTrace::Count(const std::string& key) {
    int n = 0;
    for (auto& e : S().entries) n += e.key == key;
    return n;
}

std::vector<std::string> SoundTrace::Keys() {
    std::vector<std::string> keys;
    for (auto& e : S().entries) keys.push_back(e.key);
    return keys;
}

}  // namespace Morvo::Module::Sound
