// One frame of 500 objects with two behaviours each, headless.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace {

class Mover : public engine::MonoBehaviour {
protected:
    void Update() override {
        auto p = transform()->localPosition();
        p.x += engine::Time::deltaTime;
        transform()->SetLocalPosition(p);
    }
};

class Counter : public engine::MonoBehaviour {
public:
    int n = 0;
protected:
    void Update() override { ++n; }
};

void BM_Frame500Objects(benchmark::State& state) {
    engine::ResetEngine();
    for (int i = 0; i < 500; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Mover>();
        go->AddComponent<Counter>();
    }
    engine::HeadlessBackend::Step();  // Awake/Start out of the way
    for (auto _ : state) engine::HeadlessBackend::Step();
    state.SetItemsProcessed(state.iterations());
    engine::ResetEngine();
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
