/*
 * Runs particle systems on the harness clock and checks their time, live particle count and play
 * state as they start, run out, stop and restart. Make builds the common system: 60 particles a
 * second for one second, each living 0.5 s, so about 30 are alive once births and deaths balance.
 * A test then changes settings on it, advances frames with h and reads the result. TriggerCounter
 * sits on the same object as a system and gathers its trigger callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::EngineTest;

class ParticleSystemTest : public EngineTest {
protected:
    // The returned system is already playing unless play is false, since activation comes last.
    // Settings a test changes afterwards therefore act on a started system.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr, bool play = true) {
        auto* go = GameObject::Create(name, parent);
        go->SetActive(false);  // set up before it wakes, as a template would be
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = 1;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->main.playOnAwake = play;
        ps->emission.rateOverTime = 60;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, NonLoopingSystemEmitsForItsDurationThenEnds) {
    auto* ps = Make("fx");
    ASSERT_TRUE(ps->isPlaying());
    h.RunFor(0.5);
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    EXPECT_NEAR(ps->particleCount(), 30, 2);  // 60 a second, each living 0.5 s
    // Now 1.1 s in: time holds at the 1 s duration, while particles born just before it live until
    // about 1.5 s. The last run goes to 1.6 s, past them all.
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the last particles still live
    EXPECT_GT(ps->particleCount(), 0);
    h.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemWrapsItsTime) {
    auto* ps = Make("loop");
    ps->main.loop = true;
    h.RunFor(2.5);
    EXPECT_TRUE(ps->isPlaying());
    // 2.5 s modulo the 1 s duration leaves 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 0.03f);
    EXPECT_NEAR(ps->particleCount(), 30, 2);
}

TEST_F(ParticleSystemTest, EmissionSwitchStopsNewParticlesOnly) {
    auto* ps = Make("stream");
    ps->main.loop = true;
    h.RunFor(0.3);
    int before = ps->particleCount();
    ASSERT_GT(before, 10);
    ps->emission.enabled = false;
    h.Step();
    EXPECT_LE(ps->particleCount(), before);
    EXPECT_TRUE(ps->isPlaying());
    // Longer than the 0.5 s lifetime, so the particles from before the switch have died.
    h.RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission.enabled = true;
    h.RunFor(0.2);
    EXPECT_GT(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, LifetimeRangeMultiplierAndColour) {
    auto* ps = Make("range");
    // Drops any particle born under the old settings, as the loop below checks every live one. The
    // range 0.2 to 0.4 times 2 gives 0.4 to 0.8.
    ps->Clear();
    ps->main.startLifetime = MinMaxCurve::Range(0.2f, 0.4f);
    ps->main.SetStartLifetimeMultiplier(2);
    ps->main.startColor = Color::red();
    h.RunFor(0.1);
    ASSERT_GT(ps->particleCount(), 0);
    for (const Particle& p : ps->GetParticles()) {
        EXPECT_GE(p.startLifetime, 0.4f);
        EXPECT_LE(p.startLifetime, 0.8f);
        EXPECT_EQ(p.startColor, Color::red());
    }
    // For a constant lifetime the multiplier is the lifetime.
    ps->main.startLifetime = 3.0f;
    EXPECT_FLOAT_EQ(ps->main.startLifetimeMultiplier(), 3.0f);
}

TEST_F(ParticleSystemTest, StopClearAndPlayReachChildren) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent->transform());
    h.RunFor(0.2);
    ASSERT_GT(child->particleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 0);  // stop lets particles run out
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    // Playing again after a stop begins at time 0, for the child too.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->time(), 0);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    // Without children only the parent plays.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsWhenReactivated) {
    auto* ps = Make("fx");
    auto* idle = Make("idle", nullptr, false);
    EXPECT_FALSE(idle->isPlaying());
    h.RunFor(0.4);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0);
}

// Counts calls and particles separately, because one call can report several particles.
struct TriggerCounter : Behaviour {
    int calls = 0;
    size_t entered = 0;
    void OnParticleTrigger() override {
        ++calls;
        entered += GetComponent<ParticleSystem>()->GetTriggerParticles().size();
    }
};

TEST_F(ParticleSystemTest, TriggerColliderListRaisesEnterEvents) {
    auto* ps = Make("gun");
    ps->main.loop = true;
    // At speed 10 a particle reaches the ship's height of 5 after 0.5 s, well within its 2 s life.
    // The other collider sits at x = 8, off that path, so it raises nothing.
    ps->main.startLifetime = 2.0f;
    ps->main.startSpeed = 10;  // straight up
    auto* counter = ps->gameObject()->AddComponent<TriggerCounter>();
    auto* ship = GameObject::Create("ship");
    ship->transform()->SetPosition({0, 5, 0});
    auto* hull = ship->AddComponent<BoxCollider2D>();
    auto* elsewhere = GameObject::Create("elsewhere")->AddComponent<BoxCollider2D>();
    elsewhere->transform()->SetPosition({8, 0, 0});
    ps->trigger.enabled = true;
    ps->trigger.AddCollider(elsewhere);
    h.RunFor(1.0);
    EXPECT_EQ(counter->calls, 0);
    ps->trigger.AddCollider(hull);
    EXPECT_EQ(ps->trigger.colliderCount(), 2);
    EXPECT_EQ(ps->trigger.GetCollider(1), hull);
    h.RunFor(1.0);
    EXPECT_GT(counter->calls, 0);
    // Each particle enters once: about one a frame at 60 a second.
    EXPECT_NEAR(static_cast<double>(counter->entered), 60.0, 8.0);
    // Kill: particles die in the hull and never reach beyond it.
    ps->trigger.enter = ParticleSystemOverlapAction::Kill;
    // Particles already above the hull would break the check below, so they go first. One moves
    // about 10 / 60 = 0.17 units a frame, so the height limit needs some slack.
    ps->Clear();
    h.RunFor(1.0);
    ASSERT_GT(ps->particleCount(), 0);
    for (const Particle& p : ps->GetParticles()) EXPECT_LT(p.position.y, 4.7f);
    // A destroyed collider leaves an empty slot, not a dangling one.
    DestroyImmediate(ship);
    EXPECT_EQ(ps->trigger.GetCollider(1), nullptr);
    // Simulates on with the empty slot still in the list.
    h.Step(5);
}

TEST_F(ParticleSystemTest, InvalidDurationWarnsAndRunsShort) {
    auto* ps = Make("bad");
    ps->main.duration = -2;
    // With the usual 1 s duration the system would still be emitting at 0.2 s.
    h.RunFor(0.2);
    EXPECT_TRUE(h.HasLogContaining("duration -2 is invalid"));
    EXPECT_FALSE(ps->isEmitting());
}

}  // namespace
}  // namespace engine
