#pragma once
// The engine console: information, warnings and errors. Texts are kept byte-exact (UTF-8).
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    static void Write(LogType type, const std::string& msg);

    // Formats with fmt ("{}" or "{0}" placeholders).
    template <typename... A>
    static void LogFormat(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void LogWarningFormat(fmt::format_string<A...> f, A&&... a) {
        LogWarning(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void LogErrorFormat(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // Where log lines go besides the capture; default: stderr for warnings and errors, stdout otherwise.
    static void SetEcho(bool on);
    static bool echo();

    // The in-memory capture of entries is a test facility: off unless switched on (the test
    // harness does), so the shipped game keeps no log in memory.
    static void SetCapture(bool on);
    static bool capturing();
    // Every entry since the last Clear while capturing (tests read these).
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // Listener for every entry (the harness and tools use it).
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);
    static void Reset();
};

}  // namespace engine
