// Soap, shower and towel, the pause into the mini-game, and the per-character sets.
#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "modules/screen_effect/loading_sprite.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "tests/activities/gargle/gargle_fixture.h"

namespace gargle_test {
namespace {

using Zaridar::FormHead;
using Zaridar::Game02Stage02_4;
using Zaridar::Game02Stage02_5;
using Zaridar::Game02Stage02_6;

// Coverage is counted through the points' own colliders, so the test walks them in child order and
// checks the count just before, at and after the ending point.
TEST_F(GargleTest, GargleSoapEndsAtThe25thCoveredPointAndACoveredPointNeverCountsTwice) {
    Open(7);
    auto* s = Stage<Game02Stage02_4>("Game02Stage02_4");
    ASSERT_TRUE(WaitArmed(s->input.get(), 5));
    const auto points = FacePoints();
    // Index 25 is used below as the point after the end, so the set must hold at least 26.
    ASSERT_GT(points.size(), 25u);
    input.PressWorld(Pos(s->input->transform()));
    // Indices 0 to 23 cover 24 points, one short of the end, so the stage must still be running at
    // the checks that follow.
    for (int i = 0; i < 24; ++i) input.MoveWorld(points[static_cast<size_t>(i)]);
    EXPECT_EQ(s->count, 24);
    EXPECT_EQ(Played("narr_3_soap_tavi"), 1) << "the first drag step from \"wash/idle\"";
    // Back over a covered point: its collider is off, so it holds no point.
    input.MoveWorld(points[3] + Vector3{0.02f, 0, 0});
    input.MoveWorld(points[3]);
    EXPECT_EQ(s->count, 24);
    EXPECT_FALSE(Started(8));
    // Index 24 is the 25th distinct point. The two moves back over point 3 added nothing, so the
    // count goes from 24 to 25 here and not earlier.
    input.MoveWorld(points[24]);
    EXPECT_EQ(s->count, 25);
    EXPECT_FALSE(s->input->enabled()) << "the hold is dropped at once";
    EXPECT_EQ(Played("wash_3_soap_particle"), 1);
    // The pointer is still pressed, but the soap's input is already off, so a fresh point under
    // the pointer must leave the count alone.
    input.MoveWorld(points[25]);
    EXPECT_EQ(s->count, 25) << "nothing counts after the end";
    input.Release();
    EXPECT_EQ(Played("wash_3_soap_put"), 0) << "no release reached the soap";
    EXPECT_TRUE(h.RunUntil([&] { return Started(8); }, 2));
    ExpectNoErrors();
}

TEST_F(GargleTest, GargleSoapReleaseSendsItHomeAndTheNextDragSpeaksAgain) {
    Open(7);
    auto* s = Stage<Game02Stage02_4>("Game02Stage02_4");
    ASSERT_TRUE(WaitArmed(s->input.get(), 5));
    const auto points = FacePoints();
    // This drag ends with a release, unlike the bare press and moves of the previous test, so the
    // put sound and the idle animation are due at once.
    input.DragWorld(Pos(s->input->transform()), points[0], 4);
    EXPECT_EQ(Played("wash_3_soap_put"), 1);
    EXPECT_EQ(s->charManager->Sk()->AnimationName(0), "wash/idle");
    // The flight home needs time to finish. The input must be on again afterwards, or the second
    // drag would pick up nothing.
    h.RunFor(0.4);
    EXPECT_NEAR(Pos(s->input->transform()).x, Pos(s->startPos.get()).x, 1e-3);
    ASSERT_TRUE(s->input->enabled());
    input.DragWorld(Pos(s->input->transform()), points[1], 4);
    EXPECT_EQ(Played("narr_3_soap_tavi"), 2);
    EXPECT_GE(s->count, 2) << "both ends covered, with whatever lay on the way";
}

TEST_F(GargleTest, GargleShowerHitDuringTheFadeDoesNotCountAndTheSecondHitWashesTheBlobAway) {
    Open(8);
    auto* s = Stage<Game02Stage02_5>("Game02Stage02_5");
    ASSERT_TRUE(WaitArmed(s->input.get(), 3));
    // Open was called with the default character 0, so child 0 is the set in use.
    Transform* set = s->bubbleParent->GetChild(0);
    auto* blob = set->GetChild(0)->gameObject()->GetComponent<FormHead>();
    ASSERT_TRUE(blob->collider->enabled());
    // The shower head hits a blob from 0.6 above it. PlayShower uses the same offset.
    const Vector3 at = Pos(blob->transform()) + Vector3{0, 0.6f, 0};
    input.PressWorld(Pos(s->input->transform()));
    EXPECT_TRUE(s->effect->activeSelf());
    input.MoveWorld(at);
    EXPECT_EQ(blob->count, 1);
    EXPECT_FALSE(blob->collider->enabled());
    // Moving off by 0.05 and back within a few frames would give a second hit if the collider were
    // still on. The count staying at 1 shows that switching it off is what makes the blob immune.
    input.MoveWorld(at + Vector3{0.05f, 0, 0});
    h.Step(5);
    input.MoveWorld(at);
    EXPECT_EQ(blob->count, 1) << "immune while it fades to half";
    // The first fade stops at alpha 0.5 and only then turns the collider on again, which makes the
    // second hit possible.
    h.RunFor(0.5);
    EXPECT_TRUE(blob->collider->enabled());
    EXPECT_NEAR(blob->child->skeleton()->color.a, 0.5f, 1e-3);
    input.MoveWorld(at + Vector3{0.05f, 0, 0});
    EXPECT_EQ(blob->count, 2);
    EXPECT_TRUE(blob->isLive);
    // The blob stays live through its second fade, so isLive turns false only when alpha has
    // reached 0, not at the hit itself.
    h.RunFor(0.55);
    EXPECT_FALSE(blob->isLive);
    EXPECT_NEAR(blob->child->skeleton()->color.a, 0, 1e-3);
    input.Release();
    EXPECT_FALSE(s->effect->activeSelf());
    EXPECT_EQ(Played("wash_3_showerhead_put"), 1);
    // One blob washed away is not enough to finish the stage.
    EXPECT_FALSE(Started(9));
}

TEST_F(GargleTest, GargleTowelDriesEachDropInTwoPassesThenPausesMutedIntoTheShooter) {
    Open(9);
    auto* s = Stage<Game02Stage02_6>("Game02Stage02_6");
    ASSERT_TRUE(WaitArmed(s->input.get(), 3));
    auto* sk = s->charManager->Sk();
    // The drop's index picks both its face slot and its touchCount entry: drop 0 is slot
    // "waterdrop_0" and touchCount[0]. The slot's alpha therefore shows how dry that drop looks.
    auto alpha = [&](int i) { return sk->skeleton()->FindSlot(fmt::format("waterdrop_{0}", i))->color.a; };
    EXPECT_NEAR(alpha(0), 1, 1e-3) << "the drops came up";
    const auto drops = Drops();
    input.PressWorld(Pos(s->input->transform()));
    input.MoveWorld(drops[0]);
    EXPECT_EQ(s->touchCount[0], Game02Stage02_6::kWiping);
    input.MoveWorld(drops[0] + Vector3{0.3f, 0, 0});
    input.MoveWorld(drops[0]);
    // The two waits bracket the end of the wipe: still wiping after 0.4 s, half dry by 0.55 s. The
    // moves away and back just before must neither restart nor shorten it.
    h.RunFor(0.4);
    EXPECT_EQ(s->touchCount[0], Game02Stage02_6::kWiping) << "a wipe in progress ignores the towel";
    h.RunFor(0.15);
    EXPECT_EQ(s->touchCount[0], Game02Stage02_6::kHalfDry);
    EXPECT_NEAR(alpha(0), 0.5f, 1e-3);
    // Taken after the first wipe, so the later check counts just two touches: the one that starts
    // the second wipe and the one over the dry drop.
    const int towelSounds = Played("wash_3_towel");
    input.MoveWorld(drops[0] + Vector3{0.1f, 0, 0});
    EXPECT_EQ(s->touchCount[0], Game02Stage02_6::kWiping);
    h.RunFor(0.55);
    EXPECT_EQ(s->touchCount[0], Game02Stage02_6::kDry);
    EXPECT_NEAR(alpha(0), 0, 1e-3);
    input.MoveWorld(drops[0]);
    EXPECT_EQ(Played("wash_3_towel"), towelSounds + 2) << "it sounds over a dry drop too";

    // Drop 0 is dry already, so the passes start at index 1. Each drop needs two wipes, and the
    // 0.6 s after a pass lets them finish, as a drop still being wiped would ignore the next pass.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 1; i < drops.size(); ++i) input.MoveWorld(drops[i]);
        h.RunFor(0.6);
    }
    input.Release();
    // The muted volume marks the start of the pause, and the game time is taken at that moment.
    // Stage 10 must start about 1 s later, with the volume back at 1 and the background swapped.
    ASSERT_TRUE(h.RunUntil([] { return engine::AudioListener::volume == 0; }, 5));
    const float pausedAt = engine::Time::time;
    auto* loading = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->LoadingSprite();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(Started(10));
    ASSERT_TRUE(h.RunUntil([&] { return Started(10); }, 2));
    EXPECT_NEAR(engine::Time::time - pausedAt, 1.0f, 0.05f);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_FALSE(s->changeBackground[0]->activeSelf());
    EXPECT_TRUE(s->changeBackground[1]->activeSelf());
    ExpectNoErrors();
}

TEST_F(GargleTest, GargleEveryCharacterHasItsFoamSetAndSevenNamedDrops) {
    // Only stage 0 runs here. The soap and towel stages are still reachable because Stage looks
    // them up below their manager, active or not.
    Open(0);
    auto* soap = Stage<Game02Stage02_4>("Game02Stage02_4");
    auto* towel = Stage<Game02Stage02_6>("Game02Stage02_6");
    ASSERT_EQ(soap->bubbleParent->childCount(), 5);
    ASSERT_EQ(towel->waterParent.size(), 5u);
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        Transform* set = soap->bubbleParent->GetChild(c);
        // A set with fewer points than kPointsToCover could never end the soap stage for that
        // character.
        EXPECT_GE(set->childCount(), Game02Stage02_4::kPointsToCover);
        for (int i = 0; i < set->childCount(); ++i) {
            EXPECT_NE(set->GetChild(i)->gameObject()->GetComponent<engine::Collider2D>(), nullptr);
            EXPECT_EQ(set->GetChild(i)->childCount(), 1) << "child 0 is the foam";
        }
        Transform* drops = towel->waterParent[static_cast<size_t>(c)].get();
        ASSERT_EQ(drops->childCount(), Game02Stage02_6::kDrops);
        // The character index selects the foam set, the drop set and the face alike, so the three
        // lists must keep the same order.
        auto* face = towel->charManager->sks[static_cast<size_t>(c)].get();
        for (int i = 0; i < drops->childCount(); ++i) {
            EXPECT_EQ(drops->GetChild(i)->gameObject()->name, fmt::format("waterdrop_{0}", i));
            // Drops and face slots are paired by name, so each drop object needs a slot of the
            // same name on that character's own face.
            EXPECT_NE(face->skeleton()->FindSlot(fmt::format("waterdrop_{0}", i)), nullptr);
        }
    }
}

}  // namespace
}  // namespace gargle_test
