// Event::Invoke against a plain vector of std::function with the same listeners, and a
// curve walker's GetPointAt against the same walk over segment lengths measured once.
#include "bench/ratio.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/bezier_point.h"

namespace {

volatile int g_sink = 0;

bool EventRatio(int listeners, double maxRatio) {
    engine::Event<int> ev;
    std::vector<std::function<void(int)>> plain;
    int hits = 0;
    for (int i = 0; i < listeners; ++i) {
        ev.AddListener([&hits, i](int v) { hits += v + i; });
        plain.emplace_back([&hits, i](int v) { hits += v + i; });
    }
    auto r = bench::Measure([&] { ev.Invoke(1); },
                            [&] {
                                for (auto& f : plain) f(1);
                            },
                            2000);
    g_sink = hits;
    return bench::Report("Event::Invoke, " + std::to_string(listeners) + " listeners vs vector<function>", r, maxRatio,
                         0);
}

// Removing one listener from the middle of a long list (and adding one back) against the
// same on a list of 10: O(1) removal keeps the cost flat as the list grows.
bool EventRemoveRatio(int listeners, double maxRatio) {
    struct Side {
        engine::Event<int> ev;
        std::vector<int> ids;
        size_t k = 0;
        explicit Side(int n) {
            for (int i = 0; i < n; ++i) ids.push_back(ev.AddListener([](int) {}));
        }
        void Churn() {
            const size_t at = (k++ * 7919) % ids.size();
            ev.RemoveListener(ids[at]);
            ids[at] = ev.AddListener([](int) {});
        }
    };
    Side big(listeners), small(10);
    auto r = bench::Measure([&] { big.Churn(); }, [&] { small.Churn(); }, 2000);
    return bench::Report("Event remove+add, " + std::to_string(listeners) + " listeners vs 10 listeners", r, maxRatio);
}

// A closed path of cubic segments walked at many fractions per frame.
bool CurveRatio(int points, double maxRatio) {
    using engine::Vector3;
    engine::ResetEngine();
    auto* go = engine::GameObject::Create("path");
    auto* curve = go->AddComponent<Zaridar::BezierCurve>();
    for (int i = 0; i < points; ++i) {
        auto* p = curve->AddPointAt(Vector3{static_cast<float>(i), static_cast<float>((i * 7) % 5), 0});
        p->SetHandle2(Vector3{0.3f, 0.4f, 0});
    }
    // The floor: segment shares measured once, then the same search and one evaluation.
    std::vector<float> shares;
    const float total = curve->length();
    for (int i = 0; i + 1 < points; ++i)
        shares.push_back(Zaridar::BezierCurve::ApproximateLength((*curve)[i], (*curve)[i + 1], 500) / total);
    float t = 0;
    Vector3 acc{};
    auto r = bench::Measure(
        [&] {
            t += 0.0137f;
            if (t >= 0.99f) t = 0.01f;
            acc += curve->GetPointAt(t);
        },
        [&] {
            t += 0.0137f;
            if (t >= 0.99f) t = 0.01f;
            float sum = 0;
            for (int i = 0; i + 1 < points; ++i) {
                if (sum + shares[static_cast<size_t>(i)] > t) {
                    acc += Zaridar::BezierCurve::GetPoint((*curve)[i], (*curve)[i + 1],
                                                          (t - sum) / shares[static_cast<size_t>(i)]);
                    return;
                }
                sum += shares[static_cast<size_t>(i)];
            }
        },
        200);
    g_sink = static_cast<int>(acc.x);
    const bool ok = bench::Report("BezierCurve::GetPointAt, " + std::to_string(points) + " points vs cached shares", r,
                                  maxRatio, 0);
    engine::ResetEngine();
    return ok;
}

}  // namespace

int main() {
    int failed = 0;
    failed += !EventRatio(100, 2.0);
    failed += !EventRatio(1000, 2.0);
    failed += !EventRemoveRatio(1000, 1.5);
    failed += !EventRemoveRatio(10000, 1.5);
    failed += !CurveRatio(8, 3.0);
    failed += !CurveRatio(32, 3.0);
    std::printf("%d target(s) not met\n", failed);
    return 0;
}
