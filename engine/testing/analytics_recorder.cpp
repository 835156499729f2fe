/*
 * Collects the analytics events sent to the client's sink so that tests can query them by name. A
 * setup hook installs a new recorder for each harness, which keeps one test's events out of the
 * next.
 */
#include "engine/testing/analytics_recorder.h"

#include <memory>

#include "engine/testing/harness.h"

namespace engine::testing {
namespace {
std::shared_ptr<AnalyticsRecorder>& Installed() {
    static std::shared_ptr<AnalyticsRecorder> r;
    return r;
}
const bool kRegistered = [] {
    Harness::AddSetupHook("AnalyticsRecorder", [](Harness&) { AnalyticsRecorder::InstallFresh(); });
    return true;
}();
}  // namespace

void AnalyticsRecorder::InstallFresh() {
    (void)kRegistered;
    auto r = std::make_shared<AnalyticsRecorder>();
    Installed() = r;
    // The sink holds only a weak pointer, so it neither keeps a replaced recorder alive nor writes
    // to a destroyed one.
    analytics::Client::sink = [w = std::weak_ptr<AnalyticsRecorder>(r)](const analytics::LoggedEvent& e) {
        if (auto rec = w.lock()) rec->events_.push_back(e);
    };
}

AnalyticsRecorder& AnalyticsRecorder::Current() {
    // A cleared sink also brings a new, empty recorder, which ends references obtained earlier.
    if (!Installed() || !analytics::Client::sink) InstallFresh();
    return *Installed();
}

std::vector<std::string> AnalyticsRecorder::Names() const {
    std::vector<std::string> out;
    for (auto& e : events_) out.push_back(e.name);
    return out;
}

int AnalyticsRecorder::Count(const std::string& name) const {
    int n = 0;
    for (auto& e : events_) n += e.name == name;
    return n;
}

// The pointer refers into events_, so another recorded event or Clear can invalidate it.
const analytics::LoggedEvent* AnalyticsRecorder::Last(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

bool AnalyticsRecorder::Param(const analytics::LoggedEvent& e, const std::string& name, int64_t& out) {
    for (auto& p : e.parameters)
        if (p.name == name) {
            out = p.value;
            return true;
        }
    return false;
}

}  // namespace engine::testing
