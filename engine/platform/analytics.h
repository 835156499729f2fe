#pragma once
// The analytics client. Before use, callers check its availability, which completes a few
// frames after the request. Events carry a name and named long parameters; each is appended
// as one JSON line to "<persistentDataPath>/analytics_events.jsonl" and handed to the sink
// (the test recorder). The file is capped by the setting "analytics.max_file_bytes" (default
// 1 MB): past it the file becomes "analytics_events.jsonl.1" (one old file kept) and a new
// one starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"

namespace engine::analytics {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus s);

class DependencyCheck : public AsyncOperation {
public:
    DependencyStatus result() const { return result_; }

private:
    friend struct Client;
    DependencyStatus result_ = DependencyStatus::UnavailableOther;
};

struct Parameter {
    std::string name;
    int64_t value = 0;
};

// The client's standard value parameter.
inline constexpr const char* kParameterValue = "value";

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    int64_t unixMs = 0;
};

struct Client {
    // Settings of the stand-in: how many frames the check takes and what it reports.
    static inline int checkFrames = 3;
    static inline DependencyStatus checkResult = DependencyStatus::Available;
    static inline std::string eventsFileName = "analytics_events.jsonl";
    static constexpr double kDefaultMaxFileBytes = 1024.0 * 1024.0;
    // Receives every logged event (installed by the test harness).
    static inline std::function<void(const LoggedEvent&)> sink;

    static std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();
    static void Install();
    static void Reset();
};

void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

}  // namespace engine::analytics
