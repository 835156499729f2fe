// Cost of one fixed physics step (sync, solve, write-back, callbacks) with 200 bodies.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace engine;

struct Bumps : Behaviour {
    int n = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++n; }
};

void Wall(Vector2 pos, Vector2 size, const std::shared_ptr<PhysicsMaterial2D>& m) {
    auto* w = GameObject::Create("wall");
    w->transform()->SetPosition(pos);
    auto* c = w->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetSharedMaterial(m);
}

// 200 bodies (circles and boxes) in a closed box. Elastic and without gravity they never
// settle, so every step has the same work: moving bodies and fresh contacts.
void Build(bool elastic) {
    ResetEngine();
    auto mat = PhysicsMaterial2D::Create(elastic ? 0.0f : 0.4f, elastic ? 1.0f : 0.0f);
    Physics2D::SetGravity(elastic ? Vector2{0, 0} : Vector2{0, -9.81f});
    Wall({0, -10.5f}, {22, 1}, mat);
    Wall({0, 10.5f}, {22, 1}, mat);
    Wall({-10.5f, 0}, {1, 22}, mat);
    Wall({10.5f, 0}, {1, 22}, mat);
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("b" + std::to_string(i));
        go->transform()->SetPosition({-9.0f + (i % 20) * 0.95f, -9.0f + (i / 20) * 1.8f, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetAngularDrag(0);
        rb->SetVelocity({static_cast<float>((i * 37) % 11) - 5.0f, static_cast<float>((i * 53) % 13) - 6.0f});
        Collider2D* c;
        if (i % 2)
            c = go->AddComponent<CircleCollider2D>();
        else {
            auto* b = go->AddComponent<BoxCollider2D>();
            b->SetSize({0.7f, 0.7f});
            c = b;
        }
        c->transform()->SetLocalScale({0.8f, 0.8f, 1});
        c->SetSharedMaterial(mat);
        go->AddComponent<Bumps>();
    }
    for (int i = 0; i < 50; ++i) Physics2D::Simulate(Time::fixedDeltaTime);  // past the first contacts
}

void BM_PhysicsStep200Bodies(benchmark::State& state) {
    Build(true);
    for (auto _ : state) Physics2D::Simulate(Time::fixedDeltaTime);
    state.SetItemsProcessed(state.iterations());
    ResetEngine();
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

// The same 200 bodies falling into a pile under gravity (rebuilt every 500 steps so the
// pile never falls asleep for good).
void BM_PhysicsStep200BodiesPile(benchmark::State& state) {
    int steps = 0;
    Build(false);
    for (auto _ : state) {
        if (++steps == 500) {
            state.PauseTiming();
            Build(false);
            steps = 0;
            state.ResumeTiming();
        }
        Physics2D::Simulate(Time::fixedDeltaTime);
    }
    state.SetItemsProcessed(state.iterations());
    ResetEngine();
}
BENCHMARK(BM_PhysicsStep200BodiesPile)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
