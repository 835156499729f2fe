#pragma once
// Ratios of a subject against a floor, timed in the same process: the two run in
// alternating batches, round after round, and the median of the per-round ratios is
// reported, so a noisy shared machine moves both sides alike. Include this header from one
// source file per benchmark binary only: it replaces the global operator new to count
// heap allocations.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace bench {
inline std::atomic<long long> g_allocs{0};
inline long long Allocations() { return g_allocs.load(std::memory_order_relaxed); }
}  // namespace bench

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    bench::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

struct RatioResult {
    double ratio = 0;      // median of subject time / floor time
    double subjectNs = 0;  // median time of one subject call
    double floorNs = 0;
    double allocsPerCall = 0;  // heap allocations per subject call
};

inline double TimeBatch(const std::function<void()>& f, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / calls;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs subject and floor `calls` times each per round, alternating which goes first.
inline RatioResult Measure(const std::function<void()>& subject, const std::function<void()>& floor, int calls,
                           int rounds = 21) {
    subject();  // warm both
    floor();
    RatioResult r;
    const long long a0 = Allocations();
    subject();
    r.allocsPerCall = static_cast<double>(Allocations() - a0);
    std::vector<double> ratios, s, f;
    for (int k = 0; k < rounds; ++k) {
        double ts, tf;
        if (k % 2) {
            tf = TimeBatch(floor, calls);
            ts = TimeBatch(subject, calls);
        } else {
            ts = TimeBatch(subject, calls);
            tf = TimeBatch(floor, calls);
        }
        ratios.push_back(ts / tf);
        s.push_back(ts);
        f.push_back(tf);
    }
    const long long a1 = Allocations();
    for (int i = 0; i < calls; ++i) subject();
    r.allocsPerCall = std::max(r.allocsPerCall, static_cast<double>(Allocations() - a1) / calls);
    r.ratio = Median(ratios);
    r.subjectNs = Median(s);
    r.floorNs = Median(f);
    return r;
}

// One line per target: the figure, its ceiling and whether it holds. Returns whether it held.
inline bool Report(const std::string& name, const RatioResult& r, double maxRatio, double maxAllocs = -1) {
    const bool ratioOk = r.ratio <= maxRatio;
    const bool allocOk = maxAllocs < 0 || r.allocsPerCall <= maxAllocs;
    std::printf("%-52s ratio %6.2f (max %.2f)  %10.1f ns vs floor %10.1f ns", name.c_str(), r.ratio, maxRatio,
                r.subjectNs, r.floorNs);
    if (maxAllocs >= 0) std::printf("  allocs/call %.2f (max %.0f)", r.allocsPerCall, maxAllocs);
    std::printf("  %s\n", ratioOk && allocOk ? "met" : "NOT MET");
    std::fflush(stdout);
    return ratioOk && allocOk;
}

}  // namespace bench
