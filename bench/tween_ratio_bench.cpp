// One update of the tweening library against a flat-array floor written here: the same number
// of endless yoyo out-quad blends, each evaluating the ease and writing its value through a
// pointer, and nothing else. Timed interleaved in one process (bench/ratio.h). The tweens
// write fields in place, as the floor does; the same loads behind std::function setters are
// printed after, for comparison.
#include "bench/ratio.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/testing/harness.h"
#include "engine/tween/tweening.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr float kFrame = 1.0f / 60.0f;

float DurationOf(int i) { return 1.0f + 0.001f * static_cast<float>(i % 1000); }

template <typename T>
T EndOf(int i);
template <>
float EndOf<float>(int i) {
    return static_cast<float>(i % 7) + 1.0f;
}
template <>
Vector3 EndOf<Vector3>(int i) {
    return {static_cast<float>(i % 7) + 1.0f, 2.0f, -1.0f};
}

// The floor: what any tween loop must do for an endless yoyo out-quad blend.
template <typename T>
struct FlatTween {
    float elapsed = 0;
    float duration = 1;
    bool back = false;
    T from{}, to{};
    T* out = nullptr;
};

template <typename T>
struct Floor {
    std::vector<FlatTween<T>> items;
    std::vector<T> values;
    explicit Floor(int n) : items(static_cast<size_t>(n)), values(static_cast<size_t>(n)) {
        for (int i = 0; i < n; ++i) {
            auto& f = items[static_cast<size_t>(i)];
            f.duration = DurationOf(i);
            f.to = EndOf<T>(i);
            f.out = &values[static_cast<size_t>(i)];
        }
    }
    void Step(float dt) {
        for (auto& f : items) {
            f.elapsed += dt;
            if (f.elapsed >= f.duration) {
                f.elapsed -= f.duration;
                f.back = !f.back;
            }
            float p = f.elapsed / f.duration;
            if (f.back) p = 1.0f - p;
            const float e = 1.0f - (1.0f - p) * (1.0f - p);
            *f.out = f.from + (f.to - f.from) * e;
        }
    }
};

// Field: tweens of the values in place (Tweening::To(&field, ...)); Function: the same values
// behind a getter and a setter.
enum class Setter { Field, Function };

template <typename T>
Tween Make(T* p, int i, Setter how) {
    if (how == Setter::Field) return Tweening::To<T>(p, EndOf<T>(i), DurationOf(i));
    return Tweening::To<T>([p] { return *p; }, [p](T v) { *p = v; }, EndOf<T>(i), DurationOf(i));
}

template <typename T>
struct Subject {
    std::vector<T> values;
    explicit Subject(int n, Setter how) : values(static_cast<size_t>(n)) {
        Tweening::Reset();
        Tweening::SetCapacity(n + 512, 16);
        for (int i = 0; i < n; ++i)
            Make<T>(&values[static_cast<size_t>(i)], i, how).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
        Tweening::Update(kFrame, kFrame);  // every tween started
    }
    ~Subject() { Tweening::Reset(); }
};

template <typename T>
bench::RatioResult Steady(int n, Setter how = Setter::Field) {
    Subject<T> s(n, how);
    Floor<T> f(n);
    const int calls = n >= 50000 ? 4 : 200;
    return bench::Measure([] { Tweening::Update(kFrame, kFrame); }, [&f] { f.Step(kFrame); }, calls, 21);
}

// Per-item cost at 100,000 over that at 1,000, from back-to-back phases (median of three pairs).
template <typename T>
double Cliff() {
    std::vector<double> r;
    for (int k = 0; k < 3; ++k) {
        const double small = Steady<T>(1000).subjectNs / 1000.0;
        const double large = Steady<T>(100000).subjectNs / 100000.0;
        r.push_back(large / small);
    }
    return bench::Median(r);
}

// 1,250 endless tweens while 20 short moves start and as many end every update, against the
// floor with as many blends live (1,250 + 300) and 20 of them restarted an update.
bench::RatioResult Churn(Setter how = Setter::Field) {
    constexpr int kLoad = 1250, kShort = 300, kPerUpdate = 20;
    Subject<float> s(kLoad, how);
    std::vector<float> shortValues(kShort);
    size_t next = 0;
    auto subject = [&] {
        for (int k = 0; k < kPerUpdate; ++k) {
            float* p = &shortValues[next++ % kShort];
            if (how == Setter::Field)
                Tweening::To<float>(p, 3.0f, 0.25f).SetEase(Ease::OutQuad);
            else
                Tweening::To<float>([p] { return *p; }, [p](float v) { *p = v; }, 3.0f, 0.25f).SetEase(Ease::OutQuad);
        }
        Tweening::Update(kFrame, kFrame);
    };
    Floor<float> f(kLoad + kShort);
    size_t ring = 0;
    auto floor = [&] {
        for (int k = 0; k < kPerUpdate; ++k) {
            auto& it = f.items[kLoad + ring++ % kShort];
            it.elapsed = 0;
            it.back = false;
        }
        f.Step(kFrame);
    };
    for (int i = 0; i < 60; ++i) subject();  // to the steady count of short moves
    return bench::Measure(subject, floor, 200, 21);
}

}  // namespace

// With an argument, runs only the rows whose name contains it (for profiling one of them).
int main(int argc, char** argv) {
    engine::testing::Harness h;
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* name) { return only.empty() || std::strstr(name, only.c_str()); };
    int missed = 0;
    auto report = [&](const char* name, auto&& run, double max) {
        if (!wanted(name)) return;
        if (!bench::Report(name, run(), max, 0)) ++missed;
    };
    report(
        "tween update, 1,250 float tweeners vs flat array", [] { return Steady<float>(1250); }, 4.0);
    report(
        "tween update, 100,000 float tweeners vs flat array", [] { return Steady<float>(100000); }, 6.0);
    report(
        "tween update, 1,250 Vector3 tweeners vs flat array", [] { return Steady<Vector3>(1250); }, 4.0);
    report(
        "tween update, 100,000 Vector3 tweeners vs flat array", [] { return Steady<Vector3>(100000); }, 6.0);
    report(
        "tween churn, 1,250 + 20 new a frame vs flat array", [] { return Churn(); }, 4.0);
    for (int kind = 0; kind < 2; ++kind) {
        const char* name =
            kind == 0 ? "float per-item cost, 100,000 vs 1,000 tweeners" : "Vector3 per-item cost, 100,000 vs 1,000";
        if (!wanted(name)) continue;
        const double c = kind == 0 ? Cliff<float>() : Cliff<Vector3>();
        const bool ok = c <= 1.5;
        std::printf("%-52s ratio %6.2f (max 1.50)  %s\n", name, c, ok ? "met" : "NOT MET");
        if (!ok) ++missed;
    }
    // The same loads behind a getter and a setter (std::function), for comparison: no ceiling.
    auto compare = [&](const char* name, auto&& run) {
        if (!wanted(name)) return;
        const bench::RatioResult r = run();
        std::printf("%-52s ratio %6.2f (no ceiling) %10.1f ns vs floor %10.1f ns  allocs/call %.2f\n", name, r.ratio,
                    r.subjectNs, r.floorNs, r.allocsPerCall);
    };
    compare("setter: 1,250 float tweeners vs flat array", [] { return Steady<float>(1250, Setter::Function); });
    compare("setter: 100,000 float tweeners vs flat array", [] { return Steady<float>(100000, Setter::Function); });
    compare("setter: churn, 1,250 + 20 new a frame", [] { return Churn(Setter::Function); });
    std::printf("%d target(s) not met\n", missed);
    return 0;
}
