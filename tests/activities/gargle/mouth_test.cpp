// Brushing, flossing, the cup and gargling.
#include <cmath>

#include "engine/render/particle_system.h"
#include "tests/activities/gargle/gargle_fixture.h"

namespace gargle_test {
namespace {

using Zaridar::BrushGerm;
using Zaridar::Game02Stage02_0;
using Zaridar::Game02Stage02_1;
using Zaridar::Game02Stage02_3;

// Starts each test at the brushing stage with the brush ready to be held.
class GargleBrushing : public GargleTest {
protected:
    Game02Stage02_0* s = nullptr;
    void SetUp() override {
        GargleTest::SetUp();
        Open(3);
        s = Stage<Game02Stage02_0>("Game02Stage02_0");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use `s` and
        // its brush directly.
        ASSERT_TRUE(WaitArmed(s->brush.get(), 4));
    }
    Transform* Brush() const { return s->brush->transform(); }
};

TEST_F(GargleBrushing, AGermWincesTwiceDiesOnTheThirdHeldContactAndTheLastDeathEndsTheStage) {
    BrushGerm* g = s->germs[0].get();
    ASSERT_TRUE(g->gameObject()->activeSelf()) << "the mouth's piece event showed the germs";
    const Vector3 off = Pos(s->brushPoint.get()) - Pos(Brush());
    // Resting on the germ with the button up counts nothing.
    Brush()->SetPosition(Pos(g->transform()) - off);
    h.Step(4);
    EXPECT_EQ(g->touchCount, 0);
    // The brush goes back to its start, so the press below picks it up there and not while it
    // rests on the germ.
    Brush()->SetPosition(Pos(s->startPoint.get()));
    h.Step(4);

    input.PressWorld(Pos(Brush()));
    EXPECT_EQ(Played("wash_1_brush_teeth"), 1);
    // Touch leaves the germ after each contact, so k contacts give a count of k. The first two
    // play "pain"; the third plays "dead" and turns the collider off.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Touch(Brush(), s->brushPoint.get(), Pos(g->transform()));
        EXPECT_EQ(g->touchCount, k);
        if (k < 3) { EXPECT_EQ(g->sk->AnimationName(0), "pain"); }
    }
    EXPECT_EQ(Played("wash_1_tooth_bacteria_die"), 1);
    EXPECT_FALSE(g->collider->enabled());
    EXPECT_EQ(g->sk->AnimationName(0), "dead");
    EXPECT_TRUE(g->islive) << "alive until its fade ends";
    // The fade lasts about a second, and only at its end is the germ marked dead and hidden.
    h.RunFor(1.05);
    EXPECT_FALSE(g->islive);
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_TRUE(s->firstTouch == false) << "brushing over the teeth raised foam";

    // Germ 0 is gone already. The rest get three contacts each under the same press, and the stage
    // waits for the last fade, not the last contact.
    for (size_t i = 1; i < s->germs.size(); ++i)
        for (int k = 0; k < 3; ++k) Touch(Brush(), s->brushPoint.get(), Pos(s->germs[i]->transform()));
    EXPECT_FALSE(Started(4)) << "the last germ still fades";
    EXPECT_TRUE(h.RunUntil([&] { return Started(4); }, 3));
    EXPECT_EQ(Played("wash_1_brush_particle"), 1);
    EXPECT_FALSE(s->brush->gameObject()->activeSelf());
    input.Release();
    ExpectNoErrors();
}

TEST_F(GargleBrushing, FoamRisesOnceAndThePasteFadesAtTheFirstFoam) {
    auto* area = s->bubble[1].get();
    Transform* foam = area->transform()->GetChild(0);
    const Vector3 off = Pos(s->brushPoint.get()) - Pos(Brush());
    input.PressWorld(Pos(Brush()));
    // The brush's point, not its origin, has to reach the foam area, hence the offset.
    input.MoveWorld(Pos(area->transform()) - off);
    h.RunFor(0.6);
    EXPECT_NEAR(foam->localScale().x, 1, 0.02f);
    EXPECT_NEAR(s->paste->skeleton()->color.a, 0, 1e-3);
    foam->SetLocalScale({0.5f, 0.5f, 1});  // raised already: not raised again
    // If the foam were raised again by this move, its scale would return to 1 within the wait.
    // Staying at 0.5 shows it was left alone.
    input.MoveWorld(Pos(area->transform()) - off + Vector3{0.05f, 0, 0});
    h.RunFor(0.6);
    EXPECT_NEAR(foam->localScale().x, 0.5f, 1e-3);
    input.Release();
    // The brushing sound belongs to the press, and this test pressed once, however far the brush
    // moved.
    EXPECT_EQ(Played("wash_1_brush_teeth"), 1);
}

TEST_F(GargleTest, GargleFlossEndsOneSecondAfterTheLastPiecesJump) {
    Open(4);
    auto* s = Stage<Game02Stage02_1>("Game02Stage02_1");
    ASSERT_TRUE(WaitArmed(s->brush.get(), 4));
    Transform* floss = s->brush->transform();
    Transform* point = floss->Find("Point");
    input.PressWorld(Pos(floss));
    // The last piece is held back after its first contact, so that the moment of its jump can be
    // timed alone.
    Zaridar::BrushPiece* last = s->pieces.back().get();
    for (auto& p : s->pieces) {
        Touch(floss, point, Pos(p->transform()));
        EXPECT_EQ(p->touchCount, 1);
        EXPECT_TRUE(p->islive);
        if (p.get() != last) Touch(floss, point, Pos(p->transform()));
    }
    // Every piece but the last has had its second contact, and each of those played the sound
    // once.
    EXPECT_EQ(Played("wash_2_floss"), static_cast<int>(s->pieces.size()) - 1);
    Touch(floss, point, Pos(last->transform()));
    EXPECT_FALSE(last->collider->enabled());
    ASSERT_TRUE(h.RunUntil([&] { return !last->islive; }, 1));
    EXPECT_NEAR(last->transform()->localScale().x, 0, 1e-6);
    // 0.9 s after the jump the floss must still be there, and at 1.1 s it must be gone, which
    // places its exit at about 1 s.
    h.RunFor(0.9);
    EXPECT_TRUE(s->brush->enabled()) << "the floss leaves 1 s after the jump";
    h.RunFor(0.2);
    EXPECT_FALSE(s->brush->enabled());
    EXPECT_EQ(Played("wash_1_floss_disappear"), 1);
    EXPECT_TRUE(h.RunUntil([&] { return Started(5); }, 1));
    input.Release();
    ExpectNoErrors();
}

// Reaches gargling through the cup stage, since the mouth and the character take their starting
// animation from there.
class GargleGargling : public GargleTest {
protected:
    Game02Stage02_3* s = nullptr;
    engine::skeleton::SkeletonAnimation* Char() const { return s->charManager->Sk(); }
    // From the cup: the mouth is full and both play "gargle/keep".
    void Begin(int character = 0) {
        // Opens at the cup and plays it. Opening the gargling stage directly would skip the drink
        // that puts the character into "gargle/keep".
        Open(5, character);
        ASSERT_TRUE(PlayCup());
        s = Stage<Game02Stage02_3>("Game02Stage02_3");
        ASSERT_EQ(Char()->AnimationName(0), "gargle/keep");
        ASSERT_TRUE(WaitArmed(s->input.get(), 3));
    }
    void Hold(double seconds) {
        input.PressWorld({0, 0, 0});
        h.RunFor(seconds);
        input.Release();
    }
};

// Three holds of 1.1 s make 3.3 s, short of the 4 s needed, so the fourth one ends the stage. The
// time is kept between holds and does not restart.
TEST_F(GargleGargling, FourHoldsAddUpPastFourSecondsAndTheGaugeShowsTheTotal) {
    Begin();
    for (int k = 1; k <= 3; ++k) {
        Hold(1.1);
        EXPECT_NEAR(s->time, 1.1f * static_cast<float>(k), 0.05f);
        // The gauge shows the share of 4 s: after the first hold, 1.1 / 4 = 0.275.
        EXPECT_NEAR(s->gauge->selectGauge->goalValue, s->time / 4, 1e-4);
        // Longer than the half second after which a release stops the bubbles, so the next hold
        // begins from "gargle/keep" and says the opening line again.
        h.RunFor(0.7);  // the bubbles stop and the mouth closes between the holds
        EXPECT_EQ(Char()->AnimationName(0), "gargle/keep");
        EXPECT_FALSE(s->particle->emission.enabled);
    }
    EXPECT_EQ(Played("wash_2_tavi_open"), 3) << "each hold starts from \"gargle/keep\"";
    EXPECT_FALSE(Started(7));
    Hold(1.1);
    // The fourth hold would bring the sum to 4.4 s, but the time stops at exactly 4, which also
    // caps the gauge at 1.
    EXPECT_FLOAT_EQ(s->time, 4);
    EXPECT_FLOAT_EQ(s->gauge->selectGauge->goalValue, 1);
    EXPECT_EQ(Played("wash_2_spit_water"), 1);
    EXPECT_EQ(Played("wash_2_tavi_boo"), 1);
    EXPECT_FALSE(s->input->enabled());
    EXPECT_TRUE(h.RunUntil([&] { return Started(7); }, 6));
    EXPECT_EQ(Played("wash_2_tavi_joy"), 1);
    EXPECT_FALSE(s->mouth->gameObject()->activeSelf());
    ExpectNoErrors();
}

TEST_F(GargleGargling, ARePressWithinHalfASecondKeepsTheBubblesAndSaysNoOpeningLine) {
    Begin();
    Hold(1.0);
    EXPECT_EQ(Played("wash_2_tavi_open"), 1);
    // Within the half second after the release, so the stop is scheduled but has not happened yet.
    h.RunFor(0.3);
    input.PressWorld({0, 0, 0});
    EXPECT_EQ(Played("wash_2_tavi_open"), 1) << "the press started from \"gargle/gargle\"";
    // 0.3 s and 0.4 s make 0.7 s since the release. The bubbles still running shows that the new
    // press cancelled the stop.
    h.RunFor(0.4);  // past the stop the release had scheduled
    EXPECT_TRUE(s->particle->emission.enabled);
    EXPECT_EQ(Char()->AnimationName(0), "gargle/gargle");
    input.Release();
}

TEST_F(GargleGargling, TheSpitLandsAtTheCharactersWaterSpot) {
    struct Case {
        int character;
        float x;
    };
    // Each case opens a fresh scene for its character, because the spot depends on the selected
    // one.
    for (Case c : {Case{4, 0.13f}, Case{3, -0.97f}, Case{0, 0.16f}}) {
        SCOPED_TRACE(c.character);
        Begin(c.character);
        // One hold past 4 s is enough to bring on the spit.
        Hold(4.1);
        // The spot is a local position, so the zoom or place of the parents does not enter into
        // it.
        EXPECT_FLOAT_EQ(s->water->transform()->localPosition().x, c.x);
        EXPECT_EQ(s->water->AnimationName(0), "water");
    }
}

}  // namespace
}  // namespace gargle_test
