#pragma once
// Records every analytics event of a test (the harness installs it for each test).
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine::testing {

class AnalyticsRecorder {
public:
    static AnalyticsRecorder& Current();
    static void InstallFresh();

    const std::vector<analytics::LoggedEvent>& events() const { return events_; }
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;
    // The last event of that name, or null.
    const analytics::LoggedEvent* Last(const std::string& name) const;
    // A parameter of an event; false when it has none of that name.
    static bool Param(const analytics::LoggedEvent& e, const std::string& name, int64_t& out);
    void Clear() { events_.clear(); }

private:
    std::vector<analytics::LoggedEvent> events_;
};

}  // namespace engine::testing
