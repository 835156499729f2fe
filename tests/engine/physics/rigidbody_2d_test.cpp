/*
 * Checks how rigid bodies and transforms drive each other: a dynamic body moves its object as it
 * falls, while a kinematic one takes its place from the transform, its parent or MovePosition.
 * Tests set up a state, run fixed steps or seconds, and read positions back, mostly within a
 * tolerance. The determinism test is stricter: RunPile plays a crowded scene in a harness of its
 * own and hashes the raw bits, so two equal runs must match exactly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/testing/harness.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using physics_test::FixedSteps;
using physics_test::Recorder;
using testing::EngineTest;
using testing::Harness;

// The top is at y -0.5, so a unit-high shape resting on it has its centre at 0.
GameObject* Ground() {
    auto* g = GameObject::Create("ground");
    g->transform()->SetPosition({0, -1, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    return g;
}

using Rigidbody2DTest = EngineTest;

TEST_F(Rigidbody2DTest, DynamicBodyFallsAndMovesItsObject) {
    Ground();
    auto* go = GameObject::Create("crate");
    go->transform()->SetPosition({0, 3, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    FixedSteps(h, 10);
    EXPECT_LT(go->transform()->position().y, 3.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    EXPECT_NEAR(rb->position().y, go->transform()->position().y, 1e-5f);
    h.RunFor(3);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 0.05f);  // resting on the ground's top at -0.5
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(Rigidbody2DTest, KinematicChildFollowsItsParent) {
    auto* parent = GameObject::Create("stalk");
    auto* piece = GameObject::Create("piece", parent->transform());
    piece->transform()->SetLocalPosition({1, 0, 0});
    auto* rb = piece->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    piece->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    // A step before the move gives the body its place at (1, 0), so the next step has to carry it
    // from there.
    FixedSteps(h, 1);
    parent->transform()->SetPosition({4, 2, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    FixedSteps(h, 1);
    EXPECT_NEAR(rb->position().x, 4, 1e-4f);
    EXPECT_NEAR(rb->position().y, 4, 1e-4f);  // local (1, 0) turned up and doubled
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
    // The physics world sees the piece there, at its scaled size.
    EXPECT_EQ(Physics2D::OverlapPoint({4.45f, 4}), piece->GetComponent<BoxCollider2D>());
    // The piece is now 0.5 * 2 = 1 wide and covers x 3.5 to 4.5; nothing may be left at its old
    // place.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
}

TEST_F(Rigidbody2DTest, BodyTypeSwitchDropsAPieceOntoTheTray) {
    Ground();
    auto* piece = GameObject::Create("piece");
    piece->transform()->SetPosition({0, 2, 0});
    auto* rb = piece->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* col = piece->AddComponent<CircleCollider2D>();
    col->SetIsTrigger(true);
    FixedSteps(h, 20);
    EXPECT_FLOAT_EQ(piece->transform()->position().y, 2.0f);  // kinematic ignores gravity

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    col->SetIsTrigger(false);
    // Added after the switch, so that its log covers only the fall and the landing counts as the
    // single enter.
    auto* rec = piece->AddComponent<Recorder>();
    h.RunFor(2);
    EXPECT_NEAR(piece->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(rec->Count("CollisionEnter"), 1);

    // Frozen again: kinematic with no motion, stays where it is.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Clears what the fall may have left, so that no speed carries the body away from the position
    // set next.
    rb->SetVelocity({0, 0});
    piece->transform()->SetPosition({3, 3, 0});
    FixedSteps(h, 10);
    EXPECT_FLOAT_EQ(piece->transform()->position().y, 3.0f);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(Rigidbody2DTest, VelocityDragConstraintsAndSimulation) {
    Physics2D::SetGravity({0, 0});
    auto make = [](const char* name) {
        auto* go = GameObject::Create(name);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>();
        go->layer = 1;
        return rb;
    };
    // The four bodies share the origin; without this their circles would push each other apart and
    // spoil the distances.
    Physics2D::IgnoreLayerCollision(1, 1);
    auto* plain = make("plain");
    auto* damped = make("damped");
    auto* frozen = make("frozen");
    auto* off = make("off");
    for (auto* rb : {plain, damped, frozen, off}) rb->SetVelocity({2, 1});
    // With velocity decaying at rate 2, the body covers about 2 * (1 - e^-2) / 2 = 0.86 in one
    // second, inside the band checked below.
    damped->SetDrag(2);
    // The constraints have to cancel the y speed of 1 and the spin set next, while x still moves
    // as it does for plain.
    frozen->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    frozen->SetAngularVelocity(90);
    off->SetSimulated(false);
    FixedSteps(h, 50);  // one second
    EXPECT_NEAR(plain->position().x, 2, 0.01f);
    EXPECT_NEAR(plain->position().y, 1, 0.01f);
    EXPECT_LT(damped->position().x, 1.5f);
    EXPECT_GT(damped->position().x, 0.5f);
    EXPECT_NEAR(frozen->position().x, 2, 0.01f);
    EXPECT_FLOAT_EQ(frozen->position().y, 0);
    EXPECT_FLOAT_EQ(frozen->rotation(), 0);
    EXPECT_EQ(off->transform()->position(), Vector3::zero());
    // Bad values are refused with a warning.
    plain->SetMass(-1);
    EXPECT_EQ(plain->mass(), 1);
    EXPECT_TRUE(h.HasLogContaining("mass -1 is invalid"));
}

TEST_F(Rigidbody2DTest, MovePositionAndForces) {
    Physics2D::SetGravity({0, 0});
    auto* go = GameObject::Create("gun");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>();
    // One step is enough to arrive, and the move leaves no velocity behind.
    rb->MovePosition({1.5f, -0.5f});
    FixedSteps(h, 1);
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(go->transform()->position().y, -0.5f, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector2::zero());

    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({10, 0, 0});
    auto* brb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    brb->SetMass(2);
    // An impulse changes the velocity at once, so it is read before a step has run, while the
    // force added next needs the step to act.
    brb->AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_NEAR(brb->velocity().y, 2, 1e-5f);  // impulse / mass
    brb->AddForce({20, 0});                    // over one step: a = 10, dv = 0.2
    FixedSteps(h, 1);
    EXPECT_NEAR(brb->velocity().x, 0.2f, 1e-4f);
}

// Same scene, same inputs: the same positions bit for bit.
uint64_t RunPile(float nudge) {
    // Each call has its own harness, so that a run does not build on the objects of the one
    // before.
    Harness h;
    auto* g = GameObject::Create("ground");
    g->transform()->SetPosition({0, -1, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({12, 1});
    // The outline is concave: legs at x -6 to -5 and 5 to 6, joined by a slab from y 4 to 5.
    auto* pan = GameObject::Create("pan");
    pan->AddComponent<PolygonCollider2D>()->SetPaths(
        {{{-6, 0}, {-5, 0}, {-5, 4}, {5, 4}, {5, 0}, {6, 0}, {6, 5}, {-6, 5}}});
    std::vector<Rigidbody2D*> bodies;
    // Five rows of eight, 0.8 apart, with each row shifted by 0.05: i = 10 is column 2 of row 1,
    // at x -3 + 1.6 + 0.05 = -1.35 and y 2.1. The nudge moves the first body only.
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::Create("b" + std::to_string(i));
        go->transform()->SetPosition(
            {-3.0f + (i % 8) * 0.8f + (i / 8) * 0.05f + (i == 0 ? nudge : 0.0f), 1.0f + (i / 8) * 1.1f, 0});
        go->transform()->SetEulerAngles({0, 0, i * 7.0f});
        auto* rb = go->AddComponent<Rigidbody2D>();
        if (i % 2)
            go->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
        else
            go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.5f});
        bodies.push_back(rb);
    }
    FixedSteps(h, 500);
    uint64_t hash = 1469598103934665603ull;
    for (auto* rb : bodies) {
        Vector3 p = rb->transform()->position();
        for (float f : {p.x, p.y, rb->rotation()}) {
            uint32_t bits;
            // Copying the bits lets the smallest difference count, with no tolerance or rounding.
            // The multiply after each xor makes the order matter, and unsigned overflow wraps by
            // definition.
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(Physics2DDeterminism, SameInputsGiveSamePositionsAfter500Steps) {
    uint64_t first = RunPile(0);
    EXPECT_EQ(RunPile(0), first);
    EXPECT_NE(RunPile(0.01f), first);  // the hash does see the positions
}

}  // namespace
}  // namespace engine
