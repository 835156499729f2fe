#pragma once
// Usage events to the analytics client: clicks on contents, play time of contents and game
// entries. Nothing is sent until the client has reported itself usable.
#include <cstdint>
#include <string>

#include "modules/core/singleton.h"

class AnalyticsManager : public Morvo::Module::Core::PersistentSingleton<AnalyticsManager> {
public:
    // Starts the client's usability check.
    void Init();

    void ContentsClick(const std::string& contentName);
    // One measurement at a time: a new start replaces the running one.
    void ContentsPlaytimeStart(const std::string& contentName);
    void ContentsPlaytimeEnd();
    void ContentsPlaytime();
    void GameEntry(const std::string& name);

    bool available() const { return _available; }

private:
    void SendPlaytime(int64_t seconds);
    static int64_t NowSeconds();

    std::string _contentName;
    int64_t _startTime = 0;
    bool _available = false;
};
