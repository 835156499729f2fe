// One frame of 500 objects with two behaviours each, headless.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"

namespace {

class Mover : public engine::Behaviour {
protected:
    void Update() override {
        auto p = transform()->localPosition();
        p.x += engine::Time::deltaTime;
        transform()->SetLocalPosition(p);
    }
};

class Counter : public engine::Behaviour {
public:
    // Gives Update a visible effect while costing almost nothing, so this behaviour mainly
    // measures the call itself.
    int n = 0;

protected:
    void Update() override { ++n; }
};

void BM_Frame500Objects(benchmark::State& state) {
    // The benchmark library may call this function several times while it picks an iteration
    // count, so each call resets the engine and builds its objects again.
    engine::ResetEngine();
    for (int i = 0; i < 500; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Mover>();
        go->AddComponent<Counter>();
    }
    engine::HeadlessBackend::Step();  // Awake/Start out of the way
    for (auto _ : state) engine::HeadlessBackend::Step();
    // One item is one frame, so the reported items per second read as frames per second.
    state.SetItemsProcessed(state.iterations());
    engine::ResetEngine();
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMicrosecond);

// The heaviest scene the game budgets for: 500 objects with two behaviours each, and the
// tweening library at its capacity (1,250 tweeners, a quarter of them inside 312 sequences).
void BM_FrameHeaviestScene(benchmark::State& state) {
    using namespace engine::tween;
    engine::ResetEngine();
    Tweening::SetCapacity(1250, 312);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Mover>();
        go->AddComponent<Counter>();
        objects.push_back(go);
    }
    // Counts the Scale tween in each sequence, not the sequence itself. It reaches 312 here, so
    // the next loop adds 938 rotations to arrive at 1250.
    int tweens = 0;
    for (int s = 0; s < 312; ++s) {
        auto* t = objects[s % 500]->transform();
        auto seq = Tweening::NewSequence();
        seq.Append(Scale(t, 1.2f, 0.5f));
        seq.AppendInterval(0.1f);
        seq.SetLoops(-1, LoopType::Yoyo);
        ++tweens;
    }
    for (int i = 0; tweens < 1250; ++i, ++tweens) {
        // The index wraps after 500 objects, so with 938 rotations objects 0 to 437 get two and
        // the other 62 get one. Durations step from 1.0 to 1.6 s, which keeps the restarts from
        // all falling on the same frame.
        auto* t = objects[i % 500]->transform();
        LocalRotate(t, {0, 0, 360}, 1.0f + static_cast<float>(i % 7) * 0.1f, RotateMode::FastBeyond360)
            .SetLoops(-1, LoopType::Restart);
    }
    engine::HeadlessBackend::Step();
    for (auto _ : state) engine::HeadlessBackend::Step();
    // Read after the timed loop, so it shows how many tweens are still active at the end, not how
    // many were created.
    state.counters["tweens"] = static_cast<double>(Tweening::ActiveCount());
    engine::ResetEngine();
}
BENCHMARK(BM_FrameHeaviestScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
