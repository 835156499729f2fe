// One update of the tweening library against a flat-array floor written here: the same number
// of endless yoyo out-quad blends, each evaluating the ease and writing its value through a
// pointer, and nothing else. Timed interleaved in one process (bench/ratio.h).
#include "bench/ratio.h"

#include <cstdio>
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

template <typename T>
struct Subject {
    std::vector<T> values;
    explicit Subject(int n) : values(static_cast<size_t>(n)) {
        Tweening::Reset();
        Tweening::SetCapacity(n + 512, 16);
        for (int i = 0; i < n; ++i) {
            T* p = &values[static_cast<size_t>(i)];
            Tweening::To<T>([p] { return *p; }, [p](T v) { *p = v; }, EndOf<T>(i), DurationOf(i))
                .SetEase(Ease::OutQuad)
                .SetLoops(-1, LoopType::Yoyo);
        }
        Tweening::Update(kFrame, kFrame);  // every tween started
    }
    ~Subject() { Tweening::Reset(); }
};

template <typename T>
bench::RatioResult Steady(int n) {
    Subject<T> s(n);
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
bench::RatioResult Churn() {
    constexpr int kLoad = 1250, kShort = 300, kPerUpdate = 20;
    Subject<float> s(kLoad);
    std::vector<float> shortValues(kShort);
    size_t next = 0;
    auto subject = [&] {
        for (int k = 0; k < kPerUpdate; ++k) {
            float* p = &shortValues[next++ % kShort];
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

int main() {
    engine::testing::Harness h;
    int missed = 0;
    auto report = [&](const char* name, const bench::RatioResult& r, double max, double allocs) {
        if (!bench::Report(name, r, max, allocs)) ++missed;
    };
    report("tween update, 1,250 float tweeners vs flat array", Steady<float>(1250), 4.0, 0);
    report("tween update, 100,000 float tweeners vs flat array", Steady<float>(100000), 6.0, 0);
    report("tween update, 1,250 Vector3 tweeners vs flat array", Steady<Vector3>(1250), 4.0, 0);
    report("tween update, 100,000 Vector3 tweeners vs flat array", Steady<Vector3>(100000), 6.0, 0);
    report("tween churn, 1,250 + 20 new a frame vs flat array", Churn(), 4.0, 0);
    for (int kind = 0; kind < 2; ++kind) {
        const double c = kind == 0 ? Cliff<float>() : Cliff<Vector3>();
        const bool ok = c <= 1.5;
        std::printf(
            "%-52s ratio %6.2f (max 1.50)  %s\n",
            kind == 0 ? "float per-item cost, 100,000 vs 1,000 tweeners" : "Vector3 per-item cost, 100,000 vs 1,000", c,
            ok ? "met" : "NOT MET");
        if (!ok) ++missed;
    }
    std::printf("%d target(s) not met\n", missed);
    return 0;
}
