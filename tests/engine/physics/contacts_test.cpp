/*
 * Brings pairs of colliders into and out of touch and checks which callbacks each side hears, and
 * in what order. Objects carry a Recorder that logs their callbacks; the tests advance by whole
 * fixed steps or until a condition holds within a time limit, then compare Transitions, which
 * leaves out the Stay events. Gravity is off in SetUp so that motion comes from the velocities
 * given, and the bounce test turns it back on. A change made between steps shows in the log once a
 * later step has run.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/testing/harness.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using physics_test::FixedSteps;
using physics_test::Recorder;
using testing::EngineTest;

class ContactsTest : public EngineTest {
protected:
    void SetUp() override { Physics2D::SetGravity({0, 0}); }

    // Supplies the fixture's h. The call must be qualified, because this member hides the helper
    // of the same name.
    void FixedSteps(int n) { physics_test::FixedSteps(h, n); }

    GameObject* Ball(const std::string& name, Vector2 pos, Vector2 vel, Rigidbody2D** rbOut = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetVelocity(vel);
        go->AddComponent<CircleCollider2D>();
        if (rbOut) *rbOut = rb;
        return go;
    }
};

TEST_F(ContactsTest, CollisionBetweenDynamicBodiesReachesBothSides) {
    auto* a = Ball("a", {-2, 0}, {4, 0});
    auto* b = Ball("b", {2, 0}, {-4, 0});
    // Only a has the bouncy material, and that is enough for both balls to rebound.
    a->GetComponent<CircleCollider2D>()->SetSharedMaterial(PhysicsMaterial2D::Create(0.4f, 1.0f));  // elastic
    auto* ra = a->AddComponent<Recorder>();
    auto* rbr = b->AddComponent<Recorder>();
    ASSERT_TRUE(h.RunUntil([&] { return ra->Count("CollisionEnter") > 0; }, 2.0));
    ASSERT_EQ(rbr->Count("CollisionEnter"), 1);
    // ca and cb refer into the recorders' vectors, so they are read before the next run can append
    // entries and move the storage.
    const Collision2D& ca = ra->log.front().collision;
    EXPECT_EQ(ca.collider, b->GetComponent<CircleCollider2D>());
    EXPECT_EQ(ca.otherCollider, a->GetComponent<CircleCollider2D>());
    EXPECT_EQ(ca.gameObject(), b);
    ASSERT_GT(ca.contactCount(), 0);
    // Normals point at the receiver; the other comes at the receiver.
    EXPECT_LT(ca.GetContact(0).normal.x, -0.9f);
    // b's velocity less a's is -4 - 4 = -8 before the hit; only the sign is checked.
    EXPECT_LT(ca.relativeVelocity.x, 0);
    const Collision2D& cb = rbr->log.front().collision;
    EXPECT_GT(cb.GetContact(0).normal.x, 0.9f);
    EXPECT_NEAR(ca.GetContact(0).point.x, 0, 0.1f);
    // Equal elastic balls swap speeds and part: each side sees the exit.
    ASSERT_TRUE(h.RunUntil([&] { return ra->Count("CollisionExit") > 0; }, 2.0));
    EXPECT_EQ(rbr->Count("CollisionExit"), 1);
    EXPECT_EQ(ra->Transitions(), (std::vector<std::string>{"CollisionEnter:b", "CollisionExit:b"}));
    EXPECT_LT(a->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

TEST_F(ContactsTest, MovedObjectWithoutBodyEntersAndLeavesStaticTrigger) {
    auto* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({5, 0, 0});
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* rz = zone->AddComponent<Recorder>();
    auto* shot = GameObject::Create("shot");
    shot->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* rs = shot->AddComponent<Recorder>();

    FixedSteps(3);
    EXPECT_TRUE(rs->log.empty());
    // The zone covers x 4.5 to 5.5, so a circle of radius 0.2 at 4.8 is in it, and later at 9 is
    // well clear.
    shot->transform()->SetPosition({4.8f, 0, 0});  // moved by code, no body anywhere
    FixedSteps(1);
    EXPECT_EQ(rs->Transitions(), std::vector<std::string>{"TriggerEnter:zone"});
    EXPECT_EQ(rz->Transitions(), std::vector<std::string>{"TriggerEnter:shot"});
    FixedSteps(2);
    EXPECT_GE(rz->Count("TriggerStay"), 1);
    shot->transform()->SetPosition({9, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(rs->Transitions(), (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
    EXPECT_EQ(rz->Transitions(), (std::vector<std::string>{"TriggerEnter:shot", "TriggerExit:shot"}));
}

TEST_F(ContactsTest, DisablingAColliderEndsItsContacts) {
    auto* zone = GameObject::Create("zone");
    auto* zc = zone->AddComponent<CircleCollider2D>();
    zc->SetIsTrigger(true);
    auto* rz = zone->AddComponent<Recorder>();
    auto* germ = GameObject::Create("germ");
    auto* gc = germ->AddComponent<CircleCollider2D>();
    // Both circles sit at the origin and overlap from the start with nothing moving, so toggling
    // the collider alone must give the exit and then a second enter.
    FixedSteps(2);
    ASSERT_EQ(rz->Count("TriggerEnter"), 1);
    gc->SetEnabled(false);
    FixedSteps(1);
    EXPECT_EQ(rz->Transitions(), (std::vector<std::string>{"TriggerEnter:germ", "TriggerExit:germ"}));
    gc->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(rz->Count("TriggerEnter"), 2);
}

TEST_F(ContactsTest, DestroyingAndDisablingInsideCallbacksIsSafe) {
    // Three balls pile into one wall in the same step; the wall's callback destroys the
    // first ball at once, deactivates the second and the wall itself.
    auto* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});
    auto* rw = wall->AddComponent<Recorder>();
    std::vector<GameObject*> balls;
    std::vector<Recorder*> recs;
    for (int i = 0; i < 3; ++i) {
        // The same x and speed make the three arrive in one step: their left edges start at 0.7,
        // the wall's face is at 0.5 and a step covers 6 * 0.02 = 0.12.
        balls.push_back(Ball("ball" + std::to_string(i), {1.2f, -3.0f + 3.0f * i}, {-6, 0}));
        recs.push_back(balls.back()->AddComponent<Recorder>());
    }
    // A Ref tests false once its object is destroyed. The callback and the check after the run
    // rely on that, where a raw pointer would dangle.
    Ref<GameObject> first = balls[0], second = balls[1];
    rw->onEvent = [&](const std::string& what) {
        // Switching the wall off can bring exits through this same hook, which must not repeat the
        // work.
        if (what != "CollisionEnter") return;
        if (first) DestroyImmediate(first.get());
        if (second) second->SetActive(false);
        wall->SetActive(false);
    };
    ASSERT_TRUE(h.RunUntil([&] { return rw->Count("CollisionEnter") > 0; }, 2.0));
    FixedSteps(3);
    EXPECT_FALSE(first);
    EXPECT_EQ(rw->Count("CollisionEnter"), 1);  // the wall went inactive after its first callback
    // The order among the balls is left open: the second may be switched off before hearing
    // anything, but if it heard something, the enter came first.
    EXPECT_TRUE(recs[1]->log.empty() || recs[1]->log.front().what == "CollisionEnter");
    // The third ball got its enter, and its exit once the wall was gone.
    EXPECT_EQ(recs[2]->Transitions(), (std::vector<std::string>{"CollisionEnter:wall", "CollisionExit:wall"}));
}

TEST_F(ContactsTest, LayerMatrixKeepsLayersApart) {
    auto* a = Ball("a", {-1, 0}, {3, 0});
    auto* b = Ball("b", {1, 0}, {-3, 0});
    a->layer = 3;
    b->layer = 5;
    Physics2D::IgnoreLayerCollision(3, 5);
    // Asked with the layers swapped, as the setting holds for the pair whatever the order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 3));
    auto* ra = a->AddComponent<Recorder>();
    // 60 steps are 1.2 s, enough for a to go from -1 to about 2.6 and b the other way. Reversing
    // both velocities later sends them at each other again.
    FixedSteps(60);
    EXPECT_TRUE(ra->log.empty());
    EXPECT_GT(a->transform()->position().x, 1.5f);  // passed through
    Physics2D::IgnoreLayerCollision(3, 5, false);
    a->GetComponent<Rigidbody2D>()->SetVelocity({-3, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    EXPECT_TRUE(h.RunUntil([&] { return ra->Count("CollisionEnter") > 0; }, 2.0));
}

TEST_F(ContactsTest, BouncinessComesFromTheMaterial) {
    Physics2D::SetGravity({0, -9.81f});
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    Rigidbody2D* rb;
    auto* ball = Ball("ball", {0, 2}, {0, 0}, &rb);
    ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(PhysicsMaterial2D::Create(0.4f, 1.0f));
    bool wentUp = false;
    // A drop of 2 units gives about 6.3 units per second at impact, so an upward speed above 3 can
    // only come from the bounce. The assignment keeps the result for the check.
    h.RunUntil([&] { return wentUp = rb->velocity().y > 3; }, 3.0);
    EXPECT_TRUE(wentUp);
    // Without bounce it comes to rest on the ground.
    ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(PhysicsMaterial2D::Create(0.4f, 0.0f));
    // Height and speed are both reset so the earlier bounce does not carry over. The ball should
    // settle with its centre at 0, one radius above the ground's top at -0.5.
    ball->transform()->SetPosition({0, 2, 0});
    rb->SetVelocity({0, 0});
    h.RunFor(2.0);
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(ContactsTest, AMovingBodyScaledBetweenStepsReachesWithItsNewSize) {
    // The step moves the ball's own transform every step; a scale set by game code in
    // between must still reach its fixture.
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({2, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});
    auto* ball = Ball("ball", {0, 0}, {0.5f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    FixedSteps(3);
    // Proves that the steps have been writing the transform, which is the situation the scale
    // change must survive.
    ASSERT_GT(ball->transform()->position().x, 0.02f);
    EXPECT_TRUE(rec->log.empty());
    ball->transform()->SetLocalScale({4, 4, 1});  // radius 0.5 -> 2: overlaps the wall
    FixedSteps(1);
    EXPECT_EQ(rec->Transitions(), std::vector<std::string>{"CollisionEnter:wall"});
    ball->transform()->SetLocalScale({1, 1, 1});
    FixedSteps(2);
    EXPECT_EQ(rec->Transitions(), (std::vector<std::string>{"CollisionEnter:wall", "CollisionExit:wall"}));
}

TEST_F(ContactsTest, StillTriggerSeesAResizedColliderLeaveAndComeBack) {
    // Neither object moves: only the shape changes, so an overlap remembered from an
    // earlier step must not stand in for the new one.
    auto* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* rz = zone->AddComponent<Recorder>();
    auto* item = GameObject::Create("item");
    item->transform()->SetPosition({0.8f, 0, 0});
    // The zone ends at x 0.5. At size 1 the item's left edge is 0.3, inside; at size 0.5 it is
    // 0.55, clear; with the offset it is 0.05, inside again.
    auto* box = item->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    FixedSteps(4);
    EXPECT_EQ(rz->Transitions(), std::vector<std::string>{"TriggerEnter:item"});
    EXPECT_GE(rz->Count("TriggerStay"), 2);
    box->SetSize({0.5f, 0.5f});  // clear of the zone, still inside its broad-phase box
    FixedSteps(2);
    box->SetSize({0.5f, 0.5f});  // the same size again changes nothing
    FixedSteps(1);
    box->SetOffset({-0.5f, 0});  // back over the zone's edge
    FixedSteps(1);
    EXPECT_EQ(rz->Transitions(),
              (std::vector<std::string>{"TriggerEnter:item", "TriggerExit:item", "TriggerEnter:item"}));
}

}  // namespace
}  // namespace engine
