// Update cost of the tweening library at the game's capacity (1250 tweeners, 312 sequences),
// and heap allocations per steady-state update, counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"

namespace {
std::atomic<long long> g_allocs{0};
}  // namespace

// The replaced pair below is matched; GCC misreads malloc/free behind inlined operators.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;
using namespace engine::tween;

constexpr int kSequences = 312;
constexpr int kTweeners = 1250;
constexpr int kStandalone = kTweeners - 2 * kSequences;  // each sequence holds two tweeners
constexpr float kFrame = 1.0f / 60.0f;

// 626 endless moves and 312 endless sequences (a yoyo pulse joined with a move, and a
// callback), the mix the game's idle hints and floats make.
void Populate(std::vector<Transform*>& objects, int& callbacks) {
    Tweening::SetCapacity(kTweeners, kSequences);
    for (int i = 0; i < kStandalone; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        objects.push_back(t);
        LocalMove(t, {1, 2, 0}, 1.0f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
        Transform* t = GameObject::Create("s")->transform();
        objects.push_back(t);
        Tweening::NewSequence()
            .Append(Scale(t, 1.1f, 0.25f).SetLoops(2, LoopType::Yoyo))
            .Join(LocalMoveY(t, 0.5f, 0.5f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .AppendInterval(0.5f)
            .SetLoops(-1);
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    engine::testing::Harness h;
    std::vector<Transform*> objects;
    int callbacks = 0;
    Populate(objects, callbacks);
    for (int i = 0; i < 240; ++i) Tweening::Update(kFrame, kFrame);  // every tween started
    long long before = g_allocs.load();
    for (auto _ : state) Tweening::Update(kFrame, kFrame);
    long long allocs = g_allocs.load() - before;
    const double tweens = kTweeners + kSequences;
    state.counters["ns_per_tween"] =
        benchmark::Counter(tweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["active"] = Tweening::ActiveCount();
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// Steady play also makes tweens: 20 short moves and 20 delayed calls begin every frame while
// as many end, on top of the full load.
void BM_TweenChurn(benchmark::State& state) {
    engine::testing::Harness h;
    std::vector<Transform*> objects;
    int callbacks = 0;
    Tweening::SetCapacity(kTweeners + 400, kSequences);
    Populate(objects, callbacks);
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 20; ++k) {
            Transform* t = objects[next++ % objects.size()];
            MoveX(t, 3, 0.25f).SetEase(Ease::OutBack);
            Tweening::DelayedCall(0.25f, [&callbacks] { ++callbacks; });
        }
        Tweening::Update(kFrame, kFrame);
    };
    for (int i = 0; i < 240; ++i) frame();
    long long before = g_allocs.load();
    for (auto _ : state) frame();
    long long allocs = g_allocs.load() - before;
    state.counters["allocs_per_update"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["active"] = Tweening::ActiveCount();
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
