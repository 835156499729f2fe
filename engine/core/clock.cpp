/*
 * Supplies wall-clock and elapsed real time from either the system clocks or a settable fake,
 * chosen on each read by one flag in a shared state. Stopwatch takes its readings from
 * Clock::RealtimeSeconds, so it follows the fake as well.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
struct ClockState {
    bool fake = false;
    int64_t fakeUnixMs = 0;
    double fakeReal = 0;
    // Taken when S() first runs, which makes the first use of the clock the zero point of real
    // time.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
ClockState& S() {
    static ClockState s;
    return s;
}
}  // namespace

int64_t Clock::NowUnixMs() {
    if (S().fake) return S().fakeUnixMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::RealtimeSeconds() {
    if (S().fake) return S().fakeReal;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - S().start).count();
}

void Clock::UseFake(int64_t unixMs) {
    S().fake = true;
    S().fakeUnixMs = unixMs;
    S().fakeReal = 0;
}
void Clock::AdvanceFake(double seconds) {
    S().fakeReal += seconds;
    // Milliseconds are rounded per call: 0.0004 s adds to fakeReal but leaves the Unix time where
    // it was.
    S().fakeUnixMs += static_cast<int64_t>(std::llround(seconds * 1000.0));
}
void Clock::SetFakeUnixMs(int64_t unixMs) { S().fakeUnixMs = unixMs; }
bool Clock::IsFake() { return S().fake; }
void Clock::UseSystem() { S().fake = false; }

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = Clock::RealtimeSeconds();
}
void Stopwatch::Stop() {
    if (!running_) return;
    // Adds this run to earlier ones: running from 2 to 5 and again from 10 to 11 gives 4 seconds.
    accumulated_ += Clock::RealtimeSeconds() - startedAt_;
    running_ = false;
}
void Stopwatch::Reset() {
    running_ = false;
    accumulated_ = 0;
}
void Stopwatch::Restart() {
    Reset();
    Start();
}
double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? Clock::RealtimeSeconds() - startedAt_ : 0.0);
}
int64_t Stopwatch::ElapsedMilliseconds() const {
    // The small addend absorbs floating-point error before flooring, so 289.9999999 reads as 290
    // rather than 289.
    return static_cast<int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-6));
}

}  // namespace engine
