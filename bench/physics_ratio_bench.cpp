// One physics step of the engine's wrapper against a plain Box2D world holding the same 200
// bodies in the same closed box, with a contact listener, timed interleaved in one process.
#include "bench/ratio.h"

#include <box2d/box2d.h>

#include <cstdio>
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

// Gives each engine body a collision callback, so the measured step includes dispatching them;
// Listener plays that part in the plain world.
struct Bumps : Behaviour {
    int n = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++n; }
};

// Both builders take their velocities from these two functions, so the worlds start out identical.
// The remainders give whole numbers, x from -5 to 5 and y from -6 to 6: for i = 1, 37 % 11 = 4
// gives -1 and 53 % 13 = 1 gives -5.
float Vx(int i) { return static_cast<float>((i * 37) % 11) - 5.0f; }
float Vy(int i) { return static_cast<float>((i * 53) % 13) - 6.0f; }
// Lays out 20 columns by 10 rows. The last body, i = 199, is in column 19 and row 9, at (9.05,
// 7.2), inside the walls' inner faces at ±10.
Vector2 Start(int i) { return {-9.0f + (i % 20) * 0.95f, -9.0f + (i / 20) * 1.8f}; }

// Takes the full size, whereas RawWall takes half extents: {22, 1} here is {11, 0.5} there.
void EngineWall(Vector2 pos, Vector2 size, const std::shared_ptr<PhysicsMaterial2D>& m) {
    auto* w = GameObject::Create("wall");
    w->transform()->SetPosition(pos);
    auto* c = w->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetSharedMaterial(m);
}

// Elastic and without gravity, the bodies never settle: every step has the same work.
void BuildEngine() {
    ResetEngine();
    auto mat = PhysicsMaterial2D::Create(0.0f, 1.0f);
    Physics2D::SetGravity({0, 0});
    EngineWall({0, -10.5f}, {22, 1}, mat);
    EngineWall({0, 10.5f}, {22, 1}, mat);
    EngineWall({-10.5f, 0}, {1, 22}, mat);
    EngineWall({10.5f, 0}, {1, 22}, mat);
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("b" + std::to_string(i));
        const Vector2 p = Start(i);
        go->transform()->SetPosition({p.x, p.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetAngularDrag(0);
        rb->SetVelocity({Vx(i), Vy(i)});
        Collider2D* c;
        if (i % 2)
            c = go->AddComponent<CircleCollider2D>();
        else {
            auto* b = go->AddComponent<BoxCollider2D>();
            b->SetSize({0.7f, 0.7f});
            c = b;
        }
        // The scale shrinks the 0.7 box to 0.56 a side, which BuildRaw writes directly as a half
        // extent of 0.28. Change either and the other must follow.
        c->transform()->SetLocalScale({0.8f, 0.8f, 1});
        c->SetSharedMaterial(mat);
        go->AddComponent<Bumps>();
    }
}

struct Listener : b2ContactListener {
    int begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

// A b2BodyDef is static by default, so walls never move. CreateFixture clones the shape, which
// lets it live on the stack.
void RawWall(b2World& w, b2Vec2 pos, b2Vec2 half) {
    b2BodyDef bd;
    bd.position = pos;
    b2PolygonShape s;
    s.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.friction = 0;
    fd.restitution = 1;
    w.CreateBody(&bd)->CreateFixture(&fd);
}

void BuildRaw(b2World& w) {
    RawWall(w, {0, -10.5f}, {11, 0.5f});
    RawWall(w, {0, 10.5f}, {11, 0.5f});
    RawWall(w, {-10.5f, 0}, {0.5f, 11});
    RawWall(w, {10.5f, 0}, {0.5f, 11});
    for (int i = 0; i < 200; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        const Vector2 p = Start(i);
        bd.position = {p.x, p.y};
        bd.linearVelocity = {Vx(i), Vy(i)};
        bd.angularDamping = 0;
        b2Body* b = w.CreateBody(&bd);
        b2FixtureDef fd;
        fd.friction = 0;
        fd.restitution = 1;
        fd.density = 1;
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2PolygonShape box;
        box.SetAsBox(0.28f, 0.28f);
        // The casts give both branches of the conditional one common type.
        fd.shape = i % 2 ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
        b->CreateFixture(&fd);
    }
}

}  // namespace

int main() {
    BuildEngine();
    b2World raw(b2Vec2(0, 0));
    Listener listener;
    // The world stores only the pointer, so the listener must outlive every Step.
    raw.SetContactListener(&listener);
    BuildRaw(raw);
    for (int i = 0; i < 50; ++i) {  // past the first contacts
        Physics2D::Simulate(Time::fixedDeltaTime);
        raw.Step(Time::fixedDeltaTime, 8, 3);
    }
    // Each of the 31 rounds times 20 steps per side; the odd count makes the median a ratio that
    // was really measured.
    auto r = bench::Measure([] { Physics2D::Simulate(Time::fixedDeltaTime); },
                            [&] { raw.Step(Time::fixedDeltaTime, 8, 3); }, 20, 31);
    // Passes at no more than 1.1 times the plain world's time and with zero heap allocations per
    // step.
    const bool ok = bench::Report("physics step, 200 bodies vs plain Box2D", r, 1.1, 0);
    std::printf("%d target(s) not met\n", ok ? 0 : 1);
    ResetEngine();
    return 0;
}
