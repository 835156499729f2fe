#include "engine/platform/analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"

namespace engine::analytics {
namespace {
struct Pending {
    std::shared_ptr<DependencyCheck> op;
    int framesLeft;
};
std::vector<Pending>& Checks() {
    static std::vector<Pending> v;
    return v;
}
}  // namespace

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        default: return "UnavailableOther";
    }
}

std::shared_ptr<DependencyCheck> Client::CheckAndFixDependenciesAsync() {
    auto op = std::make_shared<DependencyCheck>();
    Checks().push_back({op, std::max(1, checkFrames)});
    return op;
}

void LogEvent(const std::string& name) { LogEvent(name, {}); }

void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    LoggedEvent ev{name, parameters, Clock::NowUnixMs()};
    nlohmann::ordered_json line;
    line["name"] = name;
    line["params"] = nlohmann::ordered_json::object();
    for (auto& p : parameters) line["params"][p.name] = p.value;
    line["time"] = ev.unixMs;
    if (!Application::persistentDataPath.empty()) {
        std::ofstream out(Application::persistentDataPath + "/" + Client::eventsFileName, std::ios::app);
        // Names may carry text from outside (server data): bad UTF-8 is replaced, not thrown on.
        if (out) out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        else Debug::LogWarning("Analytics: cannot write the events file");
    }
    if (Client::sink) Client::sink(ev);
}

void Client::Reset() {
    Checks().clear();
    checkFrames = 3;
    checkResult = DependencyStatus::Available;
    sink = nullptr;
}

void Client::Install() {
    Systems::Add(Phase::EndOfFrame, "AnalyticsClient", [] {
        // Completion may start a new check; take the list first.
        auto list = std::move(Checks());
        Checks().clear();
        std::vector<Pending> keep;
        for (auto& p : list) {
            if (--p.framesLeft > 0) { keep.push_back(p); continue; }
            p.op->result_ = checkResult;
            p.op->Complete();
        }
        for (auto& p : keep) Checks().push_back(p);
    });
    Systems::AddReset("AnalyticsClient", [] { Reset(); });
}

}  // namespace engine::analytics
