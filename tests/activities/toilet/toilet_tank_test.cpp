// The water-treatment tank and the drop's landing: stages 15 and 16.
#include "activities/toilet/game14_tank.h"
#include "activities/toilet/game14_tank02.h"
#include "game/hub/hub_scene.h"
#include "tests/activities/toilet/toilet_fixture.h"

namespace toilettest {
namespace {

using namespace Zaridar;
using engine::Vector3;

// Plays the tank stage and the stage after it with scripted touches, and reads the results from
// stage fields, animation names and the sound trace. StartTank loads the scene and shows its view
// before handing out the stage, and Alpha gives the opacity of a water layer. The first test
// follows one cleaning from the entry through two holds into stage 15, and the second starts at
// stage 15 and ends in the hub. Each check builds on the state the steps before it left.
class ToiletTankTest : public ToiletTest {
protected:
    Game14Tank* StartTank() {
        Load(14, 4);
        ShowView("TankView");
        return Stage<Game14Tank>(14);
    }
    static float Alpha(const engine::Ref<engine::skeleton::SkeletonAnimation>& sk) { return sk->skeleton()->color.a; }
};

TEST_F(ToiletTankTest, OnlyMovesOfTheHeldFingerCleanAndThePotatoShrinksFromHalfwayToNothing) {
    Game14Tank* s = StartTank();
    const Vector3 c = Centre(s->input.get());
    EXPECT_EQ(Alpha(s->water[0]), 0.0f);
    EXPECT_EQ(Alpha(s->water[1]), 1.0f);
    // No touch during the 3 s entry.
    h.RunFor(2.5);
    ASSERT_TRUE(input.PressWorld(c));
    // 2.5 s of waiting and 0.3 s of rubbing stay under the 3 s entry, so this touch must leave the
    // timer at zero.
    Rub(c, c + Vector3{0.4f, 0, 0}, 0.3);
    input.Release();
    EXPECT_EQ(s->timer, 0.0f);
    EXPECT_FALSE(SoundTrace::Played("toilet_11_particle_01"));
    // The stage adds its press listener when the entry is over, so a listener count above zero
    // tells that touches count from here on.
    ASSERT_TRUE(h.RunUntil([&] { return s->input->onPress.GetListenerCount() > 0; }, 1));
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_29"));
    EXPECT_EQ(s->potato->transform()->localScale().x, 0.5f);
    EXPECT_TRUE(s->guide->activeSelf());

    // Holding still starts the machine but cleans nothing.
    ASSERT_TRUE(input.PressWorld(c));
    EXPECT_FALSE(s->guide->activeSelf());
    EXPECT_EQ(s->work->AnimationName(0), "on");
    EXPECT_EQ(s->potato->AnimationName(0), "game01_tank/floating_shake");
    EXPECT_TRUE(SoundTrace::Played("toilet_11_clean_water"));
    EXPECT_TRUE(s->tailEffect->emission.enabled);
    h.RunFor(1);
    EXPECT_EQ(s->timer, 0.0f);

    // 2 s of rubbing: the water clears by 40 %, the potato keeps its size.
    Rub(c, c + Vector3{0.4f, 0, 0}, 2);
    EXPECT_NEAR(s->timer, 2.0f, 0.02f);
    // The two layers cross-fade over 5 s: at a timer of 2 the first is at 0.4 and the second at
    // 0.6.
    EXPECT_NEAR(Alpha(s->water[0]), s->timer / 5, 1e-5f);
    EXPECT_NEAR(Alpha(s->water[1]), 1 - s->timer / 5, 1e-5f);
    EXPECT_EQ(s->potato->transform()->localScale().x, 0.5f);
    EXPECT_LT(s->angle, 0.0f) << "the goal circles clockwise";

    // A release keeps the time; the next hold goes on from it.
    input.Release();
    EXPECT_EQ(s->work->AnimationName(0), "idle");
    EXPECT_FALSE(s->tailEffect->emission.enabled);
    const float kept = s->timer;
    h.RunFor(1);
    EXPECT_EQ(s->timer, kept);
    ASSERT_TRUE(input.PressWorld(c));
    Rub(c, c + Vector3{0.4f, 0, 0}, 1.5);
    // Below 2.5 s the shrinking formula would give more than the real size of 0.5. About 3.5 s
    // gives r = 0.7 and a scale of (1 - 0.4) * 0.5 = 0.3.
    ASSERT_GT(s->timer, 2.5f);
    const float r = s->timer / 5;
    EXPECT_NEAR(s->potato->transform()->localScale().x, (1 - (r - 0.5f) * 2) * 0.5f, 1e-5f) << "shrinking past half";
    // 3.5 s and 1.6 s overshoot the goal, so the exact 5.0 and 0.0 below also check that the timer
    // stops at its limit.
    Rub(c, c + Vector3{0.4f, 0, 0}, 1.6);
    EXPECT_FALSE(s->input->enabled()) << "cleaned at 5 s";
    EXPECT_EQ(s->timer, 5.0f);
    EXPECT_EQ(s->potato->transform()->localScale().x, 0.0f);
    EXPECT_EQ(Alpha(s->water[0]), 1.0f);
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_31"));
    EXPECT_TRUE(SoundTrace::Played("toilet_11_potato_change"));
    EXPECT_EQ(s->waterDrop->AnimationName(0), "hello");
    input.Release();

    // The drop leaves and the camera follows to x 15.6; the stage ends 3 s into the leaving.
    ASSERT_TRUE(RunUntilStarted(15, 5.5));
    EXPECT_EQ(s->waterDrop->AnimationName(0), "landing");
    h.RunFor(1.2);
    EXPECT_NEAR(s->camera->position().x, Game14Tank::kCameraX, 1e-4f);
    ExpectNoErrors();
}

TEST_F(ToiletTankTest, TheLastStageLandsTheDropAndEndsTheActivityWithAClear) {
    Zaridar::RegisterHubScenes();
    Load(15, 2);
    ShowView("TankView");
    auto* s = Stage<Game14Tank02>(15);
    // Cleared here so that the true found at the end can come only from this stage.
    GameData::Instance()->gameClear = false;
    EXPECT_TRUE(SoundTrace::Played("toilet_11_water_plop"));
    EXPECT_EQ(s->waterDrop->AnimationName(0), "landing");
    ASSERT_TRUE(h.RunUntil([&] { return s->waterDrop->AnimationName(0) == "move_2"; }, 2));
    ASSERT_TRUE(h.RunUntil([&] { return s->waterDrop->AnimationName(0) == "bye"; }, 2.1));
    EXPECT_NEAR(s->waterDrop->transform()->position().x, s->endPos->position().x, 1e-4f);
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_32"));
    // The two waits bracket the moment: no clear yet after 3.9 s, but a clear by 4.1 s.
    h.RunFor(3.9);
    EXPECT_FALSE(GameData::Instance()->gameClear);
    h.RunFor(0.2);
    EXPECT_TRUE(GameData::Instance()->gameClear);
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kHubScene; }, 5));
}

}  // namespace
}  // namespace toilettest
