#pragma once
// The device clock. Nothing in the project reads the system clock except through here,
// so tests can replace it with a fake one.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    // Unix time in milliseconds.
    static int64_t NowUnixMs();
    // Monotonic real time in seconds since the process started (or since the fake clock's start).
    static double RealtimeSeconds();

    // Tests: install a fake clock. Both values then move only through Advance or Set.
    static void UseFake(int64_t unixMs);
    static void AdvanceFake(double seconds);
    static void SetFakeUnixMs(int64_t unixMs);
    static bool IsFake();
    static void UseSystem();
};

// A real-time stopwatch with millisecond resolution (reads Clock::RealtimeSeconds).
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    int64_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;

private:
    bool running_ = false;
    double startedAt_ = 0;
    double accumulated_ = 0;
};

}  // namespace engine
