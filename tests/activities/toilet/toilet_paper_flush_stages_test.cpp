// Stages 6 to 10: the paper roll, pulling and tearing, the wipe, the lever and the walk.
#include "activities/toilet/game06_touch_toilet_tissue.h"
#include "activities/toilet/game07_waste_paper.h"
#include "activities/toilet/game08_wipe.h"
#include "activities/toilet/game09_flushing_the_toilet.h"
#include "activities/toilet/game10_to_basin.h"
#include "activities/toilet/toilet_common.h"
#include "tests/activities/toilet/toilet_fixture.h"

namespace toilettest {
namespace {

using namespace Zaridar;
using engine::Vector3;

// The tests start the routine at one stage, drive it with simulated touches and a stepped clock,
// and read the outcome from sounds, animation names and the state of objects. Load takes an index
// one below the stage number, so stage 6 is index 5, and success means that the following index
// starts in time. Stages 7, 9 and 10 inherit something from earlier play, an open popup or a
// zoomed set, which a test that begins there must put in place itself.
TEST_F(ToiletTest, Stage6TakesNoTapInItsFirstSecondThenOpensThePaperPopup) {
    Load(5, 4);
    auto* s = Stage<Game06TouchToiletTissue>(5);
    EXPECT_TRUE(SoundTrace::Played("toilet_4_kea_done"));
    h.RunFor(0.8);
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    // TapWorld also returns true for a tap the stage ignores, so the missing sound is what proves
    // the tap was refused. The next wait brings the clock to 1.1 s, just past the limit.
    EXPECT_FALSE(SoundTrace::Played("toilet_4_papaer_select_01"));
    h.RunFor(0.3);
    EXPECT_TRUE(SoundTrace::Played("toilet_4_papaer_guide"));
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(SoundTrace::Played("toilet_4_papaer_select_01"));
    ASSERT_TRUE(RunUntilStarted(6, 0.6)) << "once the pop-in ends";
    EXPECT_TRUE(s->gamePopupManager->GetPopup(0)->activeSelf());
    EXPECT_EQ(s->guide->localScale(), (Vector3{1, 1, 1})) << "the hint sequence is rewound";
}

TEST_F(ToiletTest, Stage7UnwindsOnlyOnAPullOfMoreThanOneUnitThenTearsAndCloses) {
    Load(6);
    auto* s = Stage<Game07WastePaper>(6);
    // In a full play stage 6 leaves this popup open. Here it is opened by hand, and 0.6 s lets its
    // pop-in end before the paper's position is read.
    s->gamePopupManager->OpenPopup(0);
    h.RunFor(0.6);
    const Vector3 paper = Centre(s->input.get());
    using engine::testing::InputDriver;
    // Sideways, upwards and a short pull do nothing.
    for (Vector3 d : {Vector3{1.5f, 0, 0}, Vector3{0, 0.8f, 0}, Vector3{0.3f, -0.9f, 0}}) {
        // The sideways pull is 1.5 units long, so length alone is not enough. The last pull does
        // go down, but only by 0.9.
        ASSERT_TRUE(input.DragWorld(paper, paper + d, 8));
        EXPECT_NE(s->paper->AnimationName(0), "unwind") << d.x << "," << d.y;
    }
    EXPECT_FALSE(SoundTrace::Played("toilet_4_paper_roll"));
    // A long pull starts it once.
    ASSERT_TRUE(input.DragWorld(paper, paper + Vector3{0, -2.5f, 0}, 12));
    // The drag goes on for 1.5 units past the threshold, so a count of one also shows that the
    // rest of the same pull does not start the roll again.
    EXPECT_EQ(s->paper->AnimationName(0), "unwind");
    EXPECT_EQ(SoundTrace::Count("toilet_4_paper_roll"), 1);
    EXPECT_FALSE(s->input->enabled());
    // Taps during "unwind" do nothing.
    h.RunFor(0.3);
    ASSERT_TRUE(input.TapWorld(paper));
    EXPECT_FALSE(SoundTrace::Played("toilet_4_paper_pear"));
    // With the 0.3 s above this makes 1 s since the pull: "unwind" is over and the same spot now
    // takes the tearing tap.
    h.RunFor(0.7);
    EXPECT_TRUE(s->guideTouch->activeSelf());
    ASSERT_TRUE(input.TapWorld(paper));
    EXPECT_TRUE(SoundTrace::Played("toilet_4_paper_pear"));
    EXPECT_EQ(s->paper->AnimationName(0), "tear");
    EXPECT_FALSE(s->guideTouch->activeSelf());
    h.RunFor(0.7);
    EXPECT_TRUE(SoundTrace::Played("popup_close"));
    ASSERT_TRUE(RunUntilStarted(7, 0.6));
    EXPECT_FALSE(s->gamePopupManager->GetPopup(0)->activeSelf());
    EXPECT_EQ(SoundTrace::Count("toilet_4_paper_roll"), 1);
}

TEST_F(ToiletTest, Stage8WipesJumpsTurnsRightAndOpensTheLeverPopupWithoutATouch) {
    Load(7);
    auto* s = Stage<Game08Wipe>(7);
    EXPECT_EQ(CharAnimation(), "game01_toilet/sit_wipe");
    // Nothing is touched in this test. The times given to RunUntil are upper bounds, so the
    // animations may end sooner but must come in this order.
    ASSERT_TRUE(h.RunUntil([] { return CharAnimation() == "game01_toilet/down"; }, 3));
    EXPECT_TRUE(SoundTrace::Played("toilet_5_jump"));
    ASSERT_TRUE(h.RunUntil([] { return CharAnimation() == "game01_toilet/idle"; }, 1));
    EXPECT_EQ(s->charManager->transform()->localScale().x, -1.0f) << "the \"timing\" event faces right";
    EXPECT_NEAR(s->charManager->transform()->position().x, s->endPos->position().x, 1e-4f);
    // The popup must still be closed 0.45 s after "idle" begins, which shows a pause between
    // landing and opening.
    h.RunFor(0.45);
    EXPECT_FALSE(s->gamePopupManager->GetPopup(1)->activeSelf());
    ASSERT_TRUE(RunUntilStarted(8, 0.7));
    EXPECT_TRUE(s->gamePopupManager->GetPopup(1)->activeSelf());
}

TEST_F(ToiletTest, Stage9LeverTurnsToTwentyTwoDegreesInAThirdOfASecondAndBack) {
    Load(8);
    auto* s = Stage<Game09FlushingTheToilet>(8);
    s->gamePopupManager->OpenPopup(1);
    h.RunFor(0.6);
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(SoundTrace::Played("toilet_6_lever_select_02"));
    EXPECT_TRUE(SoundTrace::Played("toilet_6_particle"));
    // This is about halfway through a turn of 0.3 s. The wide range only shows that the lever
    // moves gradually and does not fix its easing.
    h.RunFor(0.15);
    const float mid = s->lever->localEulerAngles().z;
    EXPECT_GT(mid, 5.0f);
    EXPECT_LT(mid, 22.0f);
    h.RunFor(0.17);
    EXPECT_NEAR(s->lever->localEulerAngles().z, 22.0f, 0.01f);
    // The clock is now near 0.77 s, just before the turn of 0.3 s and the hold of 0.5 s are over.
    h.RunFor(0.45);
    EXPECT_NEAR(s->lever->localEulerAngles().z, 22.0f, 0.01f) << "held for 0.5 s";
    // Near 1.17 s the lever is back at 0, so the return takes less than 0.4 s. The next stage
    // still waits for the popup to close.
    h.RunFor(0.4);
    EXPECT_NEAR(s->lever->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_FALSE(Started(9));
    ASSERT_TRUE(RunUntilStarted(9, 1));
    EXPECT_FALSE(s->gamePopupManager->GetPopup(1)->activeSelf());
}

TEST_F(ToiletTest, Stage10ActsOnTheFirstHappyOnlyAndWalksForTwoAndAHalfSeconds) {
    Load(9, 1);
    auto* s = Stage<Game10ToBasin>(9);
    // Stage 1 leaves the set at this offset and zoom. Without them the later checks for position 0
    // and scale 1 would pass even if the stage never zoomed out.
    s->stage->SetPosition({-3.36f, 0, 0});
    s->stage->SetLocalScale({1.43f, 1.43f, 1});
    h.RunFor(0.35);
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_22"));
    EXPECT_EQ(s->potato->AnimationName(0), "game01_toilet/bye");
    ASSERT_TRUE(h.RunUntil([] { return CharAnimation() == "game01_toilet/happy"; }, 2));
    EXPECT_TRUE(SoundTrace::Played("toilet_6_mumo_flush"));
    ASSERT_TRUE(h.RunUntil([&] { return s->guide->activeSelf(); }, 3));
    EXPECT_NEAR(s->stage->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(s->stage->localScale().x, 1.0f, 1e-4f);
    // The listener count shows whether the input is armed. Arming twice would show as 2.
    EXPECT_EQ(s->input->onPress.GetListenerCount(), 1u);
    // Later completions of "happy" arm nothing more.
    Zaridar::Toilet::CharAnim(Char(), "happy");
    h.RunFor(3);
    EXPECT_EQ(s->input->onPress.GetListenerCount(), 1u);

    const Vector3 from = s->charManager->transform()->position();
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(SoundTrace::Played("toilet_7_select"));
    EXPECT_EQ(CharAnimation(), "game01_toilet/walk");
    // The tap itself runs frames, so one is taken off to land near half of 2.5 s. The tolerance of
    // 0.02 allows about 0.05 s of error.
    h.RunFor(1.25 - h.frameTime());
    const Vector3 half = s->charManager->transform()->position();
    EXPECT_NEAR((half.x - from.x) / (s->endPosition->position().x - from.x), 0.5f, 0.02f) << "linear over 2.5 s";
    EXPECT_GE(SoundTrace::Count("toilet_7_footstep"), 2);
    // This ends about 2.55 s after the tap, just past the end of the walk.
    h.RunFor(1.3);
    EXPECT_NEAR(s->charManager->transform()->position().x, s->endPosition->position().x, 1e-4f);
    EXPECT_EQ(CharAnimation(), "game01_toilet/idle");
    ASSERT_TRUE(RunUntilStarted(10, 2.2));
    EXPECT_FALSE(s->changeBackground[0]->activeSelf());
    EXPECT_TRUE(s->changeBackground[1]->activeSelf());
    ExpectNoErrors();
}

}  // namespace
}  // namespace toilettest
