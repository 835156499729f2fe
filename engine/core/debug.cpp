/*
 * Sends each log message to up to three independent outputs: an in-memory capture, the console and
 * registered listeners. Log, LogWarning and LogError all pass through Write, which consults one
 * shared state for what is switched on. Capture and listeners receive the message unchanged; only
 * the console copy loses its markup.
 */
#include "engine/core/debug.h"

#include <cstdio>
#include <map>
#include <string>

namespace engine {
namespace {
struct DebugState {
    std::vector<LogEntry> entries;
    bool echo = true;
    bool capture = false;
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
};
DebugState& S() {
    static DebugState s;
    return s;
}
// The console shows the text a player would read: rich-text markup (<color=#f00>, <b>, </size>)
// is dropped. Only the known tags go, so "<none>" or "a < b" stay as written.
std::string StripRichText(const std::string& msg) {
    static const char* const kTags[] = {"b",    "i",     "u",    "s",   "color", "size",  "sprite", "material",
                                        "mark", "align", "font", "sub", "sup",   "alpha", "br"};
    std::string out;
    out.reserve(msg.size());
    for (size_t i = 0; i < msg.size(); ++i) {
        if (msg[i] == '<') {
            size_t close = msg.find('>', i + 1);
            if (close != std::string::npos) {
                // Steps over the slash of a closing tag, so "</size>" and "<size=20>" both yield
                // the name "size".
                size_t start = i + 1 + (i + 1 < close && msg[i + 1] == '/' ? 1 : 0);
                size_t end = start;
                while (end < close && msg[end] != '=' && msg[end] != ' ' && msg[end] != '/') ++end;
                const std::string name = msg.substr(start, end - start);
                bool known = false;
                for (const char* t : kTags) known = known || name == t;
                if (known && (end == close || msg[end] == '=' || msg[end] == '/' || msg[end] == ' ')) {
                    // Jumps to the '>', and the loop's increment then moves past it.
                    i = close;
                    continue;
                }
            }
        }
        out += msg[i];
    }
    return out;
}
}  // namespace

void Debug::Write(LogType type, const std::string& msg) {
    auto& s = S();
    // At 200000 entries the oldest 100000 go in one step, which shifts the index of every entry
    // kept.
    if (s.capture) {
        // Bound the capture so an endless test log cannot grow without limit either.
        if (s.entries.size() >= 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
        s.entries.push_back({type, msg});
    }
    if (s.echo) {
        FILE* out = type == LogType::Log ? stdout : stderr;
        const char* tag = type == LogType::Log ? "" : (type == LogType::Warning ? "[warning] " : "[error] ");
        // Text without '<' skips the stripping pass. The stripped temporary lives until fprintf
        // returns, so its c_str() stays valid.
        std::fprintf(out, "%s%s\n", tag, msg.find('<') == std::string::npos ? msg.c_str() : StripRichText(msg).c_str());
        std::fflush(out);
    }
    if (!s.listeners.empty()) {
        // Iterating a copy lets a listener add or remove listeners. One removed during this pass
        // still gets the current entry, and one added waits for the next.
        auto copy = s.listeners;
        LogEntry entry{type, msg};
        for (auto& [id, l] : copy) l(entry);
    }
}

void Debug::Log(const std::string& msg) { Write(LogType::Log, msg); }
void Debug::LogWarning(const std::string& msg) { Write(LogType::Warning, msg); }
void Debug::LogError(const std::string& msg) { Write(LogType::Error, msg); }
void Debug::SetEcho(bool on) { S().echo = on; }
bool Debug::echo() { return S().echo; }
void Debug::SetCapture(bool on) {
    S().capture = on;
    // Switching capture off also discards what was captured, so read Entries() first.
    if (!on) S().entries.clear();
}
bool Debug::capturing() { return S().capture; }
// This is the live vector, not a snapshot: a later captured write or a Clear can invalidate
// iterators into it.
const std::vector<LogEntry>& Debug::Entries() { return S().entries; }
void Debug::Clear() { S().entries.clear(); }
int Debug::AddListener(Listener l) {
    int id = S().nextId++;
    S().listeners[id] = std::move(l);
    return id;
}
void Debug::RemoveListener(int id) { S().listeners.erase(id); }
// Leaves echo, capture and nextId as they are, so an id from before the reset is not handed out
// again.
void Debug::Reset() {
    S().entries.clear();
    S().listeners.clear();
}

}  // namespace engine
