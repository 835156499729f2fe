/*
 * Sends content clicks, play times and game entries as analytics events, once an asynchronous
 * dependency check has succeeded. Until then, or after a failed check, the reporting methods
 * return without logging or storing anything. Play time rests on one shared name and start time,
 * so only one content is timed at once and a new start replaces the last.
 */
#include "services/analytics/analytics_manager.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/platform/analytics.h"

using engine::Debug;
namespace analytics = engine::analytics;

// Whole seconds, rounded down: 1999 ms gives 1 and 2000 ms gives 2.
int64_t AnalyticsManager::NowSeconds() { return engine::Clock::NowUnixMs() / 1000; }

void AnalyticsManager::Init() {
    auto check = analytics::Client::CheckAndFixDependenciesAsync();
    engine::Ref<AnalyticsManager> self(this);
    check->OnCompleted([self](engine::AsyncOperation& op) {
        // The check may complete after this manager is gone, so the Ref is tested before its flag
        // is touched.
        if (!self) return;
        const analytics::DependencyStatus status = static_cast<analytics::DependencyCheck&>(op).result();
        if (status != analytics::DependencyStatus::Available) {
            Debug::LogError(
                fmt::format("Could not resolve all Analytics dependencies: {0}", analytics::ToString(status)));
            return;
        }
        self->_available = true;
    });
}

void AnalyticsManager::ContentsClick(const std::string& contentName) {
    if (!_available) return;
    Debug::Log("contents_click_" + contentName);
    analytics::LogEvent("contents_click_all");
    analytics::LogEvent("contents_click_" + contentName);
}

void AnalyticsManager::ContentsPlaytimeStart(const std::string& contentName) {
    if (!_available) return;
    _contentName = contentName;
    _startTime = NowSeconds();
    Debug::Log("start contents_playtime_" + contentName);
}

void AnalyticsManager::ContentsPlaytimeEnd() {
    if (!_available) return;
    const int64_t playTime = NowSeconds() - _startTime;
    Debug::Log("end contents_playtime_" + _contentName);
    Debug::Log(fmt::format("end contents_playtime     playTime = {0}", playTime));
    analytics::LogEvent("contents_playtime_all");
    SendPlaytime(playTime);
}

// Reports the running total and leaves the start time alone. With a start at 100, a call at 130
// sends 30 and an end at 160 sends 60, not 30.
void AnalyticsManager::ContentsPlaytime() {
    if (!_available) return;
    Debug::Log("contents_playtime_" + _contentName);
    SendPlaytime(NowSeconds() - _startTime);
}

// Does not test _available itself; both callers do so first.
void AnalyticsManager::SendPlaytime(int64_t seconds) {
    analytics::LogEvent("contents_playtime_" + _contentName,
                        {{"play_time", seconds}, {analytics::kParameterValue, seconds}});
}

void AnalyticsManager::GameEntry(const std::string& name) {
    if (!_available) return;
    Debug::Log("game_entry_" + name);
    analytics::LogEvent("game_entry_" + name);
}
