// The first three stages: the walk and tap, the toiletries, the toothpaste.
#include "activities/gargle/game02_stage01_0.h"
#include "activities/gargle/game02_stage01_1.h"
#include "activities/gargle/game02_stage01_2.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "tests/activities/gargle/gargle_fixture.h"

namespace gargle_test {
namespace {

using Zaridar::Game02Stage01_0;
using Zaridar::Game02Stage01_1;
using Zaridar::Game02Stage01_2;

// Follows the stage from the narration through the walk to the zoom, with one tap too early and
// one on time.
TEST_F(GargleTest, GargleWalkArmsTheTapOnlyAtTheBasinThenZoomsIn) {
    Open(0, 3);
    auto* s = Stage<Game02Stage01_0>("Game02Stage01_0");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Events("session_start_PipPip_Gargle_interaction"), 1);
    EXPECT_TRUE(Played("narr_wonly_33"));
    h.RunFor(2.0);  // the narration (2.2 s) still plays: the character has not walked yet
    // This tap comes while the input is not armed, so it must neither sound nor start the zoom.
    input.TapWorld(Pos(s->input.get()->transform()));
    EXPECT_FALSE(Played("wash_1_select")) << "the tap is not armed before the basin";
    ASSERT_TRUE(WaitArmed(s->input.get()));
    // The tap is armed only once the character stands at the walk's end position, so both are
    // checked in the same frame.
    EXPECT_NEAR(s->charManager->Sk()->transform()->position().x, s->endPosition[0]->position().x, 1e-3);
    EXPECT_TRUE(s->guide->activeSelf());
    EXPECT_GT(Played("wash_1_footstep"), 0) << "the walk's footstep events sound";
    input.TapWorld(Pos(s->input.get()->transform()));
    EXPECT_EQ(Played("wash_1_select"), 1);
    EXPECT_FALSE(s->guide->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return Started(1); }, 6));
    // The stage is reported as over only after the zoom, so scale and positions must already have
    // their final values.
    EXPECT_NEAR(s->stage->localScale().x, 2.7678f, 1e-4);
    EXPECT_NEAR(s->stage->position().y, 0.52f, 1e-4);
    EXPECT_NEAR(s->charManager->Sk()->transform()->localPosition().y, -6.5f, 1e-4);
    EXPECT_EQ(Events("session_start_PipPip_Gargle_interaction"), 1) << "logged once";
    ExpectNoErrors();
}

// Starts at the toiletries. Toiletry i pairs input[i] with guide[i], startPosition[i],
// bezierCenter[i] and check[i].
class GargleToiletries : public GargleTest {
protected:
    Game02Stage01_1* s = nullptr;
    void SetUp() override {
        GargleTest::SetUp();
        Open(1);
        s = Stage<Game02Stage01_1>("Game02Stage01_1");
        ASSERT_NE(s, nullptr);
        h.RunFor(1.2);  // the opening pulse ends
    }
    // Looks the toiletry up through `s` on each call, so it stays right after a test has opened a
    // new scene and replaced `s`.
    Transform* T(int i) const { return s->input[static_cast<size_t>(i)]->transform(); }
    void Place(int i) {
        input.DragWorld(Pos(T(i)), Pos(s->guide[static_cast<size_t>(i)].get()), 8);
        // Covers the flight to the guide and the change of scale that follows it.
        h.RunFor(0.9);
    }
};

TEST_F(GargleToiletries, BothPlacesInEitherOrderEndTheStageAtTheSecond) {
    // SetUp has opened the scene for the first round. The second needs a new one, as both
    // toiletries are placed by then, and `s` must be fetched again from it.
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        if (first == 1) {
            h.ClearLog();
            Open(1);
            s = Stage<Game02Stage01_1>("Game02Stage01_1");
            h.RunFor(1.2);
        }
        // Turns 0 into 1 and 1 into 0, so the other toiletry follows the first.
        const int second = 1 - first;
        Place(first);
        EXPECT_TRUE(s->check[static_cast<size_t>(first)]);
        EXPECT_FALSE(Started(2));
        EXPECT_NEAR(Pos(T(first)).x, Pos(s->guide[static_cast<size_t>(first)].get()).x, 1e-3);
        EXPECT_FALSE(s->input[static_cast<size_t>(first)]->enabled()) << "a placed toiletry stays put";
        Place(second);
        EXPECT_TRUE(Started(2));
        // The two are drawn differently: toiletry 0 is sorted by its SortingGroup, toiletry 1 by
        // its SpriteRenderer. The order is therefore read from whichever component that toiletry
        // has.
        EXPECT_EQ(Zaridar::Game02Stage01_1::kLooks[static_cast<size_t>(second)].placedOrder,
                  second == 0 ? T(0)->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder
                              : T(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder());
        EXPECT_NEAR(T(second)->localScale().x,
                    Zaridar::Game02Stage01_1::kLooks[static_cast<size_t>(second)].liftedScale, 1e-3);
    }
    ExpectNoErrors();
}

TEST_F(GargleToiletries, AMissFliesHomeAlongTheCurveInHalfASecondAndCanBeDraggedAgain) {
    // Read before the drag, as the point that the return flight must reach.
    const Vector3 home = Pos(s->startPosition[1].get());
    const Vector3 dropAt{2.0f, -0.5f, 0};
    input.DragWorld(Pos(T(1)), dropAt, 8);
    EXPECT_EQ(Played("wash_1_toiletries_put"), 1);
    EXPECT_FALSE(s->input[1]->enabled());
    // Halfway the curve bends towards its control point, above the straight line home.
    h.RunFor(0.25);
    const Vector3 mid = Pos(T(1));
    const Vector3 c = Pos(s->bezierCenter[1].get());
    // The share of the horizontal way covered so far. With home.x at 6 and mid.x at 5, it is (5 -
    // 2) / (6 - 2) = 0.75, and the straight line would have made 0.75 of the climb. The flight
    // must be at least 0.3 above that.
    const float along = (mid.x - dropAt.x) / (home.x - dropAt.x);
    EXPECT_GT(mid.y, dropAt.y + along * (home.y - dropAt.y) + 0.3f) << "bent towards " << c.y;
    // 0.25 s and 0.3 s make 0.55 s, just past the half second the flight takes.
    h.RunFor(0.3);
    EXPECT_NEAR(Pos(T(1)).x, home.x, 1e-3);
    EXPECT_NEAR(Pos(T(1)).y, home.y, 1e-3);
    EXPECT_EQ(T(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 6) << "returning order";
    // Arriving home is not the end: the scale still has to settle, after which the toiletry can be
    // dragged again.
    h.RunFor(0.4);
    EXPECT_NEAR(T(1)->localScale().x, Game02Stage01_1::kHomeScale, 1e-3);
    EXPECT_TRUE(s->input[1]->enabled());
    Place(1);
    EXPECT_TRUE(s->check[1]);
}

TEST_F(GargleToiletries, TheHintPulsesOnlyTheToiletryNotYetPlaced) {
    Place(0);
    // Both scales are taken after the placing, so that only the pulse itself can change them.
    const float placed = T(0)->localScale().x, open = T(1)->localScale().x;
    const int before = Played("wash_1_toiletries_guide");
    // Of Place's 0.9 s, 0.5 s were the flight, so the 4 s loop has run for 0.4 s. Waiting 3.8 s
    // more reaches 4.2 s, which is 0.2 s into the pulse.
    h.RunFor(4.0 - 0.9 + 0.5 + 0.2);  // the loop restarted on arrival; its pulse is 0.2 s in
    EXPECT_EQ(Played("wash_1_toiletries_guide"), before + 1);
    EXPECT_NEAR(T(0)->localScale().x, placed, 1e-3);
    EXPECT_GT(T(1)->localScale().x, open * 1.05f);
}

TEST_F(GargleTest, GargleToothpasteSwapsTheBackgroundAtTheWhitePeak) {
    Open(2);
    auto* s = Stage<Game02Stage01_2>("Game02Stage01_2");
    ASSERT_TRUE(WaitArmed(s->input.get(), 2));
    Transform* tube = s->input->transform();
    // A miss first: back home, armed again.
    input.DragWorld(Pos(tube), {-2, 1.5f, 0}, 6);
    EXPECT_EQ(Played("wash_1_toiletries_put"), 1);
    // Time enough for the tube to fly back and take input again after the miss.
    h.RunFor(1.0);
    EXPECT_NEAR(Pos(tube).x, Pos(s->localPos.get()).x, 1e-3);
    ASSERT_TRUE(Armed(s->input.get()));
    input.DragWorld(Pos(tube), Pos(s->box->transform()), 6);
    EXPECT_EQ(Played("wash_1_toothpaste"), 1);
    // The steps add up to 2.1 s, which lands inside the white fade but before its peak, so the old
    // background must still show.
    h.RunFor(0.5 + 0.5 + 0.5 + 0.6);  // onto the brush, the way back, the wait; the fade is short of its peak
    EXPECT_TRUE(s->changeBackground[0]->activeSelf()) << "not before the peak";
    EXPECT_FALSE(Started(3));
    // Stops at the first frame in which the old background is off. The checks after it run without
    // another step, so the new background and the next stage must come in that same frame.
    ASSERT_TRUE(h.RunUntil([&] { return !s->changeBackground[0]->activeSelf(); }, 2));
    EXPECT_TRUE(s->changeBackground[1]->activeSelf());
    EXPECT_TRUE(Started(3)) << "the stage ends at the same moment";
    EXPECT_NEAR(s->brush->localPosition().x, -0.518f, 1e-3);
    EXPECT_NEAR(tube->localScale().x, 0.22f, 1e-3);
    ExpectNoErrors();
}

}  // namespace
}  // namespace gargle_test
