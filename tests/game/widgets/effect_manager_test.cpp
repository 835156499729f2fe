// The scene's effect pool: reuse of free copies, growth, copies by number, timers, stops and
// the effects' sounds.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/widgets/effect_manager.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using Zaridar::EffectManager;

// A root placed away from the origin by its template, with looping particles on its child.
std::shared_ptr<engine::Prefab> Template(const std::string& name, bool particles = true) {
    // The builder runs later, once for each copy, so name and particles are captured by value;
    // references would dangle after this function returns.
    return std::make_shared<engine::Prefab>("Test/" + name, [name, particles](Transform* parent) {
        auto* root = GameObject::Create(name, parent);
        // No test plays an effect at this position, so a copy left where its template put it fails
        // the position checks.
        root->transform()->SetPosition({7, 7, 0});
        // Particles sit below the root, so code that looks only at the copy's root object would
        // not find them.
        auto* child = GameObject::Create("Particles", root->transform());
        if (particles) child->AddComponent<engine::ParticleSystem>()->main.loop = true;
        return root;
    });
}

class EffectManagerTest : public WidgetsTest {
protected:
    EffectManager* m = nullptr;

    void SetUp() override {
        WidgetsTest::SetUp();
        auto* go = GameObject::Create("EffectManager");
        // The pool is built on activation, so the effect and sound lists have to be filled while
        // the object is inactive.
        go->SetActive(false);
        m = go->AddComponent<EffectManager>();
        // Effect 1 has an empty key, effect 2 none at all, effect 3 has no particles.
        m->effects = {Template("Burst"), Template("Quiet"), Template("Unlisted"), Template("Bare", false)};
        m->sounds = {"fx_a", ""};
        go->SetActive(true);
    }

    // Child i of the manager holds the copies of effect i, and a copy's child index is the number
    // that PlayEffectId and StopEffectId take.
    Transform* Container(int i) const { return m->transform()->GetChild(i); }
    GameObject* Copy(int i, int k) const { return Container(i)->GetChild(k)->gameObject(); }
};

TEST_F(EffectManagerTest, StartsWithOneFreeCopyPerEffectAndBelongsToItsScene) {
    ASSERT_EQ(EffectManager::Instance(), m);
    ASSERT_EQ(m->transform()->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Container(i)->childCount(), 1);
        EXPECT_FALSE(Copy(i, 0)->activeSelf());
    }
    // The manager goes with its scene, and Instance must become null rather than keep pointing at
    // it.
    h.LoadScene(kOther);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

TEST_F(EffectManagerTest, ReusesFreeCopiesAndGrowsWhenAllAreBusy) {
    GameObject* first = m->PlayEffect(0, {1, 2, 0});
    EXPECT_EQ(first, Copy(0, 0));
    EXPECT_TRUE(first->activeSelf());
    ExpectNear(first->transform()->position(), {1, 2, 0});
    EXPECT_EQ(Sounds("fx_a"), 1);

    // The first copy is still active, so no free one exists and the pool grows to two.
    GameObject* second = m->PlayEffect(0, {3, 0, 0});
    ASSERT_EQ(Container(0)->childCount(), 2);
    EXPECT_EQ(second, Copy(0, 1));
    EXPECT_TRUE(second->activeSelf());
    ExpectNear(second->transform()->position(), {3, 0, 0});
    EXPECT_EQ(Sounds("fx_a"), 2);

    m->StopEffect(0);
    EXPECT_FALSE(Copy(0, 0)->activeSelf());
    EXPECT_FALSE(Copy(0, 1)->activeSelf());
    // Both copies are free again; the lowest numbered one is taken and no third is made.
    EXPECT_EQ(m->PlayEffect(0, {0, 0, 0}), Copy(0, 0));
    EXPECT_EQ(Container(0)->childCount(), 2);
    // Something else putting a copy away frees it as well.
    Copy(0, 0)->SetActive(false);
    // A copy counts as free simply by being inactive, with no call to StopEffect needed.
    EXPECT_EQ(m->FindEffect(0), Copy(0, 0));
}

TEST_F(EffectManagerTest, APositiveMaxSearchesOnlyThatManyCopiesAndMakesNone) {
    m->PlayEffect(0, {0, 0, 0});
    m->PlayEffect(0, {0, 0, 0});
    // Leaves copy 0 busy and copy 1 free. A max of 1 looks at copy 0 alone and gives up without a
    // sound, while a max of 2 reaches copy 1.
    m->StopEffectId(0, 1);
    const int before = Sounds("fx_a");
    EXPECT_EQ(m->PlayEffect(0, {5, 5, 0}, 1), nullptr);
    EXPECT_EQ(Sounds("fx_a"), before);
    EXPECT_EQ(Container(0)->childCount(), 2);
    EXPECT_EQ(m->PlayEffect(0, {5, 5, 0}, 2), Copy(0, 1));
    // A max beyond the copies that exist stops at the last one.
    EXPECT_EQ(m->PlayEffect(0, {5, 5, 0}, 9), nullptr);
    EXPECT_EQ(Container(0)->childCount(), 2);
}

TEST_F(EffectManagerTest, PlayEffectIdGrowsThePoolUpToItsCopyAndLeavesABusyOneAlone) {
    // Only copy 0 exists, so copies 1 to 3 are made. Those passed over on the way stay inactive
    // and make no sound.
    m->PlayEffectId(0, {2, 1, 0}, 3);
    ASSERT_EQ(Container(0)->childCount(), 4);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Copy(0, k)->activeSelf()) << k;
    EXPECT_TRUE(Copy(0, 3)->activeSelf());
    ExpectNear(Copy(0, 3)->transform()->position(), {2, 1, 0});
    EXPECT_EQ(Sounds("fx_a"), 1);

    // Copy 3 is still playing, so this call neither moves it nor plays the sound again.
    m->PlayEffectId(0, {-4, -4, 0}, 3);
    ExpectNear(Copy(0, 3)->transform()->position(), {2, 1, 0});
    EXPECT_EQ(Sounds("fx_a"), 1);
    EXPECT_EQ(Container(0)->childCount(), 4);

    m->StopEffectId(0, 3);
    m->StopEffectId(0, 9);  // beyond the last copy: nothing
    EXPECT_FALSE(Copy(0, 3)->activeSelf());
    EXPECT_EQ(Container(0)->childCount(), 4);
}

TEST_F(EffectManagerTest, TheTimerStopsTheCopyItStartedInRealTime) {
    // On scaled time the one second timer would take four real seconds and would not have fired by
    // the last check.
    engine::Time::timeScale = 0.25f;
    m->PlayEffectTimer(0, {1, 1, 0}, 1.0f);
    h.RunFor(0.5);
    // The copy is taken back and reused by another play before the timer runs out.
    m->StopEffect(0);
    // The timer belongs to the copy, not to the play that started it. It began at 0 s and this
    // play comes at 0.5 s; the copy is still active at 0.9 s and stopped by 1.05 s.
    EXPECT_EQ(m->PlayEffect(0, {2, 2, 0}), Copy(0, 0));
    h.RunFor(0.4);
    EXPECT_TRUE(Copy(0, 0)->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(Copy(0, 0)->activeSelf());
}

TEST_F(EffectManagerTest, StopLoopEffectEndsTheLoopOfTheFirstBusyCopyOnly) {
    auto loops = [&](int k) {
        return Container(0)->GetChild(k)->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()->main.loop;
    };
    m->StopLoopEffect(0);  // nothing busy
    EXPECT_TRUE(loops(0));

    m->PlayEffect(0, {0, 0, 0});
    m->PlayEffect(0, {0, 0, 0});
    // Frees copy 0, so copy 1 becomes the first busy one and loses its loop, while the idle copy 0
    // keeps its own.
    m->StopEffectId(0, 0);
    m->StopLoopEffect(0);
    EXPECT_TRUE(loops(0));
    EXPECT_FALSE(loops(1));
    EXPECT_FALSE(h.HasLogContaining("StopLoopEffect"));

    // Effect 3 is built without particles, so a busy copy is found but has nothing to change,
    // which is logged.
    m->PlayEffect(3, {0, 0, 0});
    m->StopLoopEffect(3);
    EXPECT_TRUE(h.HasLogContaining("StopLoopEffect: effect 3 has no particle system"));
}

TEST_F(EffectManagerTest, EffectsWithoutASoundKeyStartSilently) {
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        GameObject* copy = m->PlayEffect(i, {0, 0, 0});
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
    }
    // Counting everything under the effect sound root catches a sound started under any key,
    // including an empty one.
    EXPECT_EQ(SoundManager::Instance()->GetRoot(ESoundType::Effect)->transform()->childCount(), 0);
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
}

TEST_F(EffectManagerTest, AnUnknownEffectOrMissingTemplateIsRefusedWithAnError) {
    EXPECT_EQ(m->PlayEffect(7, {0, 0, 0}), nullptr);
    m->PlayEffectId(-1, {0, 0, 0}, 0);
    // With four effects, 4 is the first index past the end. Each of the three calls logs exactly
    // one error.
    m->StopEffect(4);
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 3u);

    auto* go = GameObject::Create("Another");
    go->SetActive(false);
    go->AddComponent<EffectManager>()->effects = {Template("Other")};
    go->SetActive(true);  // a duplicate: the scene keeps its first manager and pool
    EXPECT_EQ(EffectManager::Instance(), m);
    EXPECT_EQ(go->transform()->childCount(), 0);

    // Removes the first manager; otherwise the next one would be refused as a duplicate and never
    // reach its null template.
    h.LoadScene(kOther);
    h.ClearLog();
    auto* broken = GameObject::Create("EffectManager");
    broken->SetActive(false);
    auto* bm = broken->AddComponent<EffectManager>();
    bm->effects = {nullptr};
    broken->SetActive(true);
    EXPECT_TRUE(h.HasLogContaining("effect 0 has no template"));
    EXPECT_EQ(bm->PlayEffect(0, {0, 0, 0}), nullptr);
    // The container for effect 0 is still created, which keeps child indexes matching effect
    // numbers, but it holds no copies.
    EXPECT_EQ(broken->transform()->GetChild(0)->childCount(), 0);
}

}  // namespace
}  // namespace widgets_test
