// Stages 1 to 5: the walk, the drop onto the seat and the push gauge.
#include <cmath>
#include "activities/toilet/game01_to_toilet.h"
#include "activities/toilet/game03_drag_to_toilet.h"
#include "activities/toilet/game04_try.h"
#include "activities/toilet/game05_flush_the_toilet.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/activities/toilet/toilet_fixture.h"

namespace toilettest {
namespace {

using namespace Zaridar;
using engine::Vector3;

// Single stages are started alone and stepped through simulated time, and many limits are checked
// from both sides: nothing has happened shortly before the moment, and it has shortly after. Taps
// and drags go in through the input driver, while the results are read straight from stage fields,
// sounds and animation names. Some tests also write to those fields, setting the push gauge or the
// character's scale to reach a case that play would reach only slowly or by chance.
TEST_F(ToiletTest, Stage1IgnoresTapsUntilTheNarrationEndsThenWalksAndZooms) {
    Load(0, 3);
    auto* s = Stage<Game01ToToilet>(0);
    EXPECT_EQ(Char()->skeleton()->skinName(), "basic");
    EXPECT_EQ(CharAnimation(), "game01_toilet/peedance_1");
    EXPECT_EQ(Events("session_start_PipPip_Toilet_interaction"), 1);
    const Vector3 start = s->input->transform()->position();

    // narr_wonly_18 lasts 3 s: a tap before then does nothing.
    h.RunFor(2.5);
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    // The clock is now at about 2.8 s, still inside the narration. The wait of 0.4 s further down
    // takes it past 3 s.
    h.RunFor(0.3);
    EXPECT_FALSE(SoundTrace::Played("toilet_1_select"));
    EXPECT_EQ(s->input->transform()->position().x, start.x);

    h.RunFor(0.4);
    EXPECT_EQ(SoundTrace::Count("toilet_1_guide"), 1) << "the guide plays once the narration ends";
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(SoundTrace::Played("toilet_1_select"));
    EXPECT_TRUE(SoundTrace::Played("toilet_1_pippip_nervous"));
    EXPECT_EQ(CharAnimation(), "game01_toilet/peedance_2");
    EXPECT_FALSE(s->input->enabled());
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_EQ(SoundTrace::Count("toilet_1_select"), 1) << "the input is off after the awaited tap";

    ASSERT_TRUE(RunUntilStarted(1, 3));
    EXPECT_NEAR(s->stage->position().x, -3.36f, 1e-4f);
    EXPECT_NEAR(s->stage->localScale().x, 1.43f, 1e-4f);
    EXPECT_NEAR(s->stage->localScale().y, 1.43f, 1e-4f);
    EXPECT_EQ(CharAnimation(), "game01_toilet/peedance_1");
    EXPECT_EQ(Events("session_start_PipPip_Toilet_interaction"), 1) << "logged once";
    ExpectNoErrors();
}

TEST_F(ToiletTest, Stage3MissReturnsInAQuarterSecondAndHintsAgainOnlyAfterFourSeconds) {
    Load(2);
    auto* s = Stage<Game03DragToToilet>(2);
    engine::Transform* t = s->input->transform();
    h.RunFor(1);  // the opening pulse is over
    const Vector3 start = s->startPos;
    // The resting alpha is kept so that the test can tell the blink from it and then check that
    // release restores it exactly.
    const float guideAlpha = s->guide->color().a;

    // Dropped to the left of the seat: outside the drop zone's bounds.
    const Vector3 from = Centre(s->input.get());
    const Vector3 to = from + Vector3{1.5f, 1.0f, 0};
    // The zone's own z is used because Contains compares all three axes. With another z the point
    // could count as outside for the wrong reason.
    ASSERT_FALSE(s->hitPoint->bounds().Contains({to.x, to.y, s->hitPoint->bounds().center.z}));
    ASSERT_TRUE(input.DragWorld(from, to, 10, engine::testing::InputDriver::kMouse, false));
    EXPECT_EQ(CharAnimation(), "game01_toilet/hanging");
    h.RunFor(0.3);
    EXPECT_NE(s->guide->color().a, guideAlpha) << "the drop zone blinks while held";
    // This is read while the finger is still down, as the starting point of the return.
    const Vector3 dropped = t->position();
    input.Release();
    EXPECT_FLOAT_EQ(s->guide->color().a, guideAlpha);
    // The shares below divide by this distance, so it has to be well away from 0.
    ASSERT_GT(dropped.x - start.x, 1.0f);
    const int hints = SoundTrace::Count("toilet_2_guide");

    // x eases out and y eases in over the same 0.3 s: y's share is x's share squared-in.
    bool sampled = false;
    for (int i = 0; i < 18; ++i) {
        h.Step();
        // Each share runs from 0 at the drop to 1 at the starting place, whatever the direction of
        // the return.
        const float fx = (t->position().x - dropped.x) / (start.x - dropped.x);
        const float fy = (t->position().y - dropped.y) / (start.y - dropped.y);
        if (fx > 0.2f && fx < 0.9f) {
            // With u as the share of time, x follows 1 - (1 - u)^2, and this line solves that for
            // u. At half time fx is 0.75, which gives u = 0.5 and an expected fy of 0.25. The ends
            // are left out, as the root magnifies small errors when fx is close to 1.
            const float u = 1 - std::sqrt(1 - fx);
            EXPECT_NEAR(fy, u * u, 0.02f) << "frame " << i;
            sampled = true;
        }
    }
    // Without this the test would pass even if no frame fell inside the sampled range.
    EXPECT_TRUE(sampled);
    h.Step(2);
    EXPECT_NEAR(t->position().x, start.x, 1e-4f);
    EXPECT_NEAR(t->position().y, start.y, 1e-4f);
    EXPECT_TRUE(s->input->enabled());
    EXPECT_EQ(CharAnimation(), "game01_toilet/peedance_4");
    EXPECT_EQ(SoundTrace::Count("toilet_2_guide"), hints) << "no sound at the return";
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1})) << "no pulse at the return";
    // No hint may come 3.8 s after the return; the next wait passes 4 s, and exactly one more is
    // due.
    h.RunFor(3.8);
    EXPECT_EQ(SoundTrace::Count("toilet_2_guide"), hints);
    h.RunFor(0.3);
    EXPECT_EQ(SoundTrace::Count("toilet_2_guide"), hints + 1) << "the loop's first hint, 4 s after the return";
    EXPECT_FALSE(Started(3));

    // A drop inside the zone seats the character, facing left.
    t->SetLocalScale({-1, 1, 1});
    ASSERT_TRUE(input.DragWorld(Centre(s->input.get()), s->hitPoint->bounds().center, 10));
    EXPECT_TRUE(SoundTrace::Played("toilet_2_sit"));
    ASSERT_TRUE(RunUntilStarted(3, 1));
    EXPECT_NEAR(t->position().x, s->goal->position().x, 1e-4f);
    EXPECT_EQ(CharAnimation(), "game01_toilet/sit_idle");
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
    ExpectNoErrors();
}

TEST_F(ToiletTest, Stage4PushesFirstByExactlyFourteenHundredthsThenDecaysAndEndsOnlyOnAPressAtFull) {
    Load(3, 2);
    auto* s = Stage<Game04Try>(3);
    const Vector3 tap = Centre(s->input.get());
    const float frame = static_cast<float>(h.frameTime());
    EXPECT_TRUE(s->guide->activeSelf());
    ASSERT_TRUE(input.TapWorld(tap));
    EXPECT_FALSE(s->guide->activeSelf()) << "hidden on each press";
    // The press frame's update has already lowered it once; the release frame once more.
    EXPECT_NEAR(s->touchGauge, 0.14f - 2 * 0.03f * frame, 1e-6f);
    EXPECT_EQ(CharAnimation(), "game01_toilet/sit_try");
    EXPECT_TRUE(SoundTrace::Played("toilet_2_zeri_strength"));
    h.RunFor(0.55);
    EXPECT_EQ(CharAnimation(), "game01_toilet/sit_idle");

    // Later presses add 0.03 to 0.05.
    for (int i = 0; i < 5; ++i) {
        const float before = s->touchGauge;
        ASSERT_TRUE(input.TapWorld(tap));
        // A tap runs two frames of decay, so their loss is added back to get the push alone. At 60
        // frames a second that is 0.001.
        const float added = s->touchGauge - before + 2 * 0.03f * frame;
        EXPECT_GE(added, 0.03f - 1e-5f);
        EXPECT_LE(added, 0.05f + 1e-5f);
    }
    // The guide is back 4 s after the last press, and the level falls 0.03 a second to 0.
    const float level = s->touchGauge;
    // The loss is 0.03 x 3.9 = 0.117. Six pushes leave the gauge above 0.25, so it cannot reach 0
    // here and hide a wrong rate.
    h.RunFor(3.9);
    EXPECT_FALSE(s->guide->activeSelf());
    EXPECT_NEAR(s->touchGauge, level - 0.03f * 3.9f, 0.002f);
    h.RunFor(0.2);
    EXPECT_TRUE(s->guide->activeSelf());
    // In about 14 s the gauge can lose 0.42, more than the 0.39 that the six pushes can add up to,
    // so it must be empty. It stops at exactly 0, and an empty gauge does not end the stage.
    h.RunFor(10);
    EXPECT_EQ(s->touchGauge, 0.0f);
    EXPECT_TRUE(s->gameState);

    // A press that lifts the level past 1 does not end the stage; the next one at full does.
    s->touchGauge = 0.985f;
    ASSERT_TRUE(input.TapWorld(tap));
    EXPECT_GE(s->touchGauge, 1.0f);
    EXPECT_TRUE(s->gameState);
    EXPECT_TRUE(s->input->enabled());
    ASSERT_TRUE(input.TapWorld(tap));
    EXPECT_FALSE(s->gameState);
    // The ending press sets the gauge to exactly 1, dropping whatever the last push had added
    // above it.
    EXPECT_EQ(s->touchGauge, 1.0f);
    EXPECT_FALSE(s->input->enabled());
    EXPECT_EQ(CharAnimation(), "game01_toilet/sit_happy");
    EXPECT_TRUE(SoundTrace::Played("toilet_2_zeri_relax"));
    // The next stage must start between about 3.7 and 4 s after the ending press.
    h.RunFor(3.7);
    EXPECT_FALSE(Started(4)) << "3 s, then the white fade's peak";
    ASSERT_TRUE(RunUntilStarted(4, 0.3));
    EXPECT_FALSE(s->changeBackground[0]->activeSelf());
    EXPECT_TRUE(s->changeBackground[1]->activeSelf());
    ExpectNoErrors();
}

TEST_F(ToiletTest, Stage4PressBelowFullAfterDecayPushesAgain) {
    Load(3);
    auto* s = Stage<Game04Try>(3);
    // This tap uses up the larger first push of 0.14, so the one under test is an ordinary push of
    // 0.03 to 0.05.
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    s->touchGauge = 0.99f;  // decayed just below full
    // The press is judged by the level before its own push: 0.99 is below full, so it adds to the
    // gauge and the stage goes on.
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(s->gameState);
    EXPECT_GT(s->touchGauge, 1.0f);
}

TEST_F(ToiletTest, Stage5IgnoresTapsUntilTheWaterSaysHello) {
    Load(4);
    // Starting at this stage skips the fade that ends stage 4 and swaps the backgrounds, so the
    // view is shown by hand.
    ShowView("BowlView");
    auto* s = Stage<Game05FlushTheToilet>(4);
    EXPECT_EQ(s->potato->AnimationName(0), "game01_toilet/hello");
    h.RunFor(1.0);
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_FALSE(SoundTrace::Played("toilet_3_select"));
    // Together with the first wait this makes 1.6 s, by which time "hello" has ended and taps
    // count.
    h.RunFor(0.6);
    ASSERT_TRUE(input.TapWorld(Centre(s->input.get())));
    EXPECT_TRUE(SoundTrace::Played("toilet_3_select"));
    EXPECT_EQ(s->potato->AnimationName(0), "game01_toilet/smile");
    ASSERT_TRUE(RunUntilStarted(5, 4.5));
    // The backgrounds swap back here, the reverse of what the end of stage 4 does.
    EXPECT_TRUE(s->changeBackground[0]->activeSelf());
    EXPECT_FALSE(s->changeBackground[1]->activeSelf());
    ExpectNoErrors();
}

}  // namespace
}  // namespace toilettest
