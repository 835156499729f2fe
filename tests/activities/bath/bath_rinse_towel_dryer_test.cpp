// Steps 8 to 11: rinsing, the towel, the pajamas and the hair dryer.
#include <fmt/format.h>

#include "engine/core/time.h"
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

using Zaridar::Game03Stage01_10;
using Zaridar::Game03Stage01_7;
using Zaridar::Game03Stage01_8;
using Zaridar::Game03Stage01_9;

namespace {
// Reads the alpha of the tint on the foam's whole skeleton. The foam object must carry a
// SkeletonAnimation, since the component is used without a null check.
float FoamAlpha(engine::Transform* foam) {
    return foam->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>()->skeleton()->color.a;
}
}  // namespace

// Indices 0 to 8 of count are the head group and the rest are the body group. Each entry starts at
// 1.5 s and falls while its group is under the water.
TEST_F(BathTest, RinsingWashesAGroupAwayIn1_5SecondsAndTheCapComesOff2SecondsLater) {
    Open(2);  // zeri: 9 head foams
    PlayTo(7);
    auto* st = Stage<Game03Stage01_7>(7);
    engine::Transform* foams = st->formParent->GetChild(2);
    const size_t h0 = 9, last = st->count.size() - 1;
    ASSERT_GT(st->count.size(), h0);

    // One head foam under the water rinses every head foam; the body waits.
    RinseOver(st, 0, 0.5);
    EXPECT_LT(st->count[0], 1.5f);
    for (size_t i = 0; i < h0; ++i) EXPECT_FLOAT_EQ(st->count[i], st->count[0]) << i;
    for (size_t i = h0; i <= last; ++i) EXPECT_FLOAT_EQ(st->count[i], 1.5f) << i;
    // While time remains, alpha runs from 1 down to 0.5, not to 0: with 1.0 s left it is 1.0 / 1.5
    // * 0.5 + 0.5 = 0.833. The last half fades after the count reaches zero, which the wait of 0.6
    // s below covers.
    EXPECT_NEAR(FoamAlpha(foams->GetChild(3)), st->count[3] / 1.5f * 0.5f + 0.5f, 1e-5);
    const float kept = st->count[0];
    h.RunFor(1.0);  // released and back: the time is kept
    EXPECT_EQ(st->count[0], kept);

    // About 1.0 s is left after the first 0.5 s, so 1.2 s overshoots. The exact comparison with 0
    // shows that the count stops at zero and does not go negative.
    RinseOver(st, 0, 1.2);
    for (size_t i = 0; i < h0; ++i) EXPECT_EQ(st->count[i], 0.0f) << i;
    h.RunFor(0.6);
    EXPECT_NEAR(FoamAlpha(foams->GetChild(0)), 0.0f, 1e-5);

    // The last index lies in the body group, so this one foam must bring down the whole second
    // group.
    RinseOver(st, static_cast<int>(last), 1.6);
    for (size_t i = h0; i <= last; ++i) EXPECT_EQ(st->count[i], 0.0f) << i;
    ASSERT_EQ(Played("bath_7_shower_particle"), 1);
    float doneAt = 0;
    // The sound's own timestamp is the start of the 2 s, because RinseOver may run on past the
    // frame in which the last group finished.
    for (auto& e : SoundTrace::Entries())
        if (e.key == "bath_7_shower_particle") doneAt = e.time;
    h.RunFor(0.6);
    EXPECT_NEAR(SlotAlpha("waterdrop_0"), 1.0f, 1e-5) << "the drops fade in";
    ASSERT_TRUE(h.RunUntil([this] { return SlotAttachment("cap").empty(); }, 3));
    EXPECT_NEAR(engine::Time::time - doneAt, 2.0f, 0.05f);
    EXPECT_TRUE(st->capParent->activeSelf());
    EXPECT_TRUE(RunUntilStage(8, 5));
}

TEST_F(BathTest, TheTowelComesAfterTheNarrationsFirstClipAndDriesADropInAQuarterSecond) {
    Open(2, 1);
    PlayTo(8);
    auto* st = Stage<Game03Stage01_8>(8);
    ASSERT_EQ(st->waters.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {  // each drop object sits on its bone
        const Vector3 bone = Sk()->BoneWorldPosition(*Sk()->skeleton()->FindBone(st->waters[i]->gameObject()->name));
        EXPECT_NEAR(Pos(st->waters[i].get()).x, bone.x, 1e-3) << i;
        EXPECT_NEAR(Pos(st->waters[i].get()).y, bone.y, 1e-3) << i;
    }
    ASSERT_TRUE(RunUntilArmed(st->input.get(), 10));
    // -1 stands for a sound that never played. A missing towel sound also fails the test, because
    // the difference below then turns negative.
    float narration = -1, towel = -1;
    for (auto& e : SoundTrace::Entries()) {
        if (e.key == "narr_wonly_45") narration = e.time;
        if (e.key == "bath_8_towel_appear") towel = e.time;
    }
    ASSERT_GE(narration, 0) << "44 + adult 1";
    // The slack of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_GE(towel - narration, 2.8f - 0.02f) << "the narration's first clip is 2.8 s";

    // Round the character to 2 units left of the lowest drop, out of reach of every drop.
    const Vector3 drop = st->waters[8]->position();
    const Vector3 away = drop + Vector3{-2.0f, 0, 0};
    input.PressWorld(Pos(st->input.get()));
    input.MoveOver(ScreenOf(Pos(st->input.get()) + Vector3{0, 2.8f, 0}), 5);
    input.MoveOver(ScreenOf({away.x, 2.8f, 0}), 10);
    input.MoveOver(ScreenOf(away), 10);
    // The strokes stay between 1.95 and 2.05 units from the lowest drop, so rubbing there must dry
    // nothing. The exact 0.25 below also proves that the way round the character cost no drop any
    // time.
    Rub(away + Vector3{0.05f, 0, 0}, away + Vector3{-0.05f, 0, 0}, 30);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(st->watersTimer[i], 0.25f) << i;
    // A single step onto the drop keeps the approach from using up much of its quarter second.
    input.MoveOver(ScreenOf(drop), 1);
    // The two rubs bracket the limit: 14 frames are 0.233 s, so some time is left, and two more
    // make 0.267 s, past 0.25 s.
    Rub(drop + Vector3{0.05f, 0, 0}, drop + Vector3{-0.05f, 0, 0}, 14);
    EXPECT_GT(st->watersTimer[8], 0.0f);
    Rub(drop + Vector3{0.05f, 0, 0}, drop + Vector3{-0.05f, 0, 0}, 2);
    EXPECT_EQ(st->watersTimer[8], 0.0f) << "15 frames of 1/60 s within 1 unit";
    EXPECT_EQ(SlotAlpha("waterdrop_8"), 0.0f);
    input.Release();
    EXPECT_EQ(Played("bath_8_towel_put"), 1);
    PlayTowel();
    EXPECT_TRUE(RunUntilStage(9, 6));
}

TEST_F(BathTest, PajamasPutOnChangeTheSkinToSleep) {
    Open(4);
    PlayTo(9);
    auto* st = Stage<Game03Stage01_9>(9);
    // The child that is active has the same index as the character given to Open, here 4.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(st->input->transform()->GetChild(c)->gameObject()->activeSelf(), c == 4);
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    // A drop far from the target is a miss: the skin stays "swim" and the input has to arm again
    // within 2 s for the second try.
    input.DragWorld(Pos(st->input.get()), {-5, 2.5f, 0}, 15);
    EXPECT_EQ(Sk()->skeleton()->skinName(), "swim");
    ASSERT_TRUE(RunUntilArmed(st->input.get(), 2));
    input.DragWorld(Pos(st->input.get()), Centre(st->coll.get()), 15);
    EXPECT_EQ(Sk()->skeleton()->skinName(), "sleep");
    EXPECT_EQ(Played("bath_9_kea_joy"), 1);
    EXPECT_TRUE(RunUntilStage(10, 5));
}

TEST_F(BathTest, TheDryerSumsItsHoldsToFiveSecondsAndTurnsTheCharacterInTheSameFrame) {
    Open(2);
    PlayTo(10);
    auto* st = Stage<Game03Stage01_10>(10);
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    engine::Transform* ch = manager->charManager->transform();
    // The two points mirror each other about the character, 2.5 units to either side, so moving
    // between them crosses its centre and must flip both scales.
    const Vector3 right = Pos(ch) + Vector3{2.5f, 1.5f, 0};
    const Vector3 left = Pos(ch) + Vector3{-2.5f, 1.5f, 0};

    Hold(Pos(st->input.get()), right, 10);
    h.RunFor(0.3);  // the press's pulse is over
    EXPECT_EQ(st->input->transform()->localScale().x, 1.0f);
    EXPECT_EQ(ch->localScale().x, -1.0f) << "facing right, towards the dryer";
    input.MoveWorld(left);
    EXPECT_EQ(st->input->transform()->localScale().x, -1.0f);
    EXPECT_EQ(ch->localScale().x, 1.0f) << "turned left in the frame of the move";
    // The hold should total 2.0 s. The 0.3 s wait and 12 frames (0.2 s) are already spent, which
    // leaves 1.5 s.
    h.RunFor(2.0 - 0.3 - 12.0 / 60.0);
    input.Release();
    const float held = st->timer;
    EXPECT_NEAR(held, 2.0f, 0.02f);
    input.PressWorld(Pos(st->input.get()));  // the dryer stays where it was let go
    input.Release();
    // Sampled after the tap, because the tap itself may add a little time. Only the idle second
    // that follows must add nothing.
    const float afterTap = st->timer;
    h.RunFor(1.0);
    EXPECT_EQ(st->timer, afterTap) << "no time while released";

    input.PressWorld(Pos(st->input.get()));
    // About 2.0 s are stored, so 2.9 s more gives 4.9 s, just under the limit, and the next 0.2 s
    // passes 5 s. A timer that restarted with each press would still be near 3 s here.
    h.RunFor(2.9);
    EXPECT_TRUE(st->isClick);
    h.RunFor(0.2);
    EXPECT_FALSE(st->isClick);
    EXPECT_GT(st->timer, 5.0f);
    EXPECT_EQ(Played("bath_10_dryer_particle_01"), 1);
    // The stage has already ended the hold by itself, so this release only lifts the pointer.
    input.Release();
    EXPECT_TRUE(RunUntilStage(11, 8));
}

}  // namespace bathtest
