// Steps 1 to 4: undressing, the tap, the faucet popup and the jump into the tub.
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

using Zaridar::Game03Stage01_0;
using Zaridar::Game03Stage01_2;
using Zaridar::Game03Stage01_3;

TEST_F(BathTest, ClothesFollowTheFingerInsideTheViewAndAHitChangesIntoSwimwear) {
    Open(2);
    auto* st = Stage<Game03Stage01_0>(0);
    const int walk1Events = 5;  // "walk" is 0.8 s with footsteps at 0.2 and 0.6; the walk takes 2 s
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    EXPECT_EQ(Played("bath_1_footstep"), walk1Events);
    EXPECT_TRUE(st->guide->activeSelf());

    // Towards a corner: the clothes stop one unit inside the 12.8 x 7.2 view.
    input.PressWorld(Pos(st->input.get()));
    EXPECT_TRUE(st->clothes->activeSelf());
    EXPECT_FALSE(st->guide->activeSelf());
    input.MoveOver(ScreenOf({6.3f, 3.5f, 0}), 10);
    EXPECT_NEAR(Pos(st->clothes->transform()).x, 5.4f, 1e-3);
    EXPECT_NEAR(Pos(st->clothes->transform()).y, 2.6f, 1e-3);
    input.MoveOver(ScreenOf({-6.3f, -3.5f, 0}), 10);
    EXPECT_NEAR(Pos(st->clothes->transform()).x, -5.4f, 1e-3);
    EXPECT_NEAR(Pos(st->clothes->transform()).y, -2.6f, 1e-3);
    // A miss: the clothes go, the input stays armed, the guide stays hidden.
    input.Release();
    EXPECT_FALSE(st->clothes->activeSelf());
    EXPECT_TRUE(Armed(st->input.get()));
    EXPECT_FALSE(st->guide->activeSelf());
    EXPECT_EQ(Sk()->skeleton()->skinName(), "");
    // A new press brings them back under the finger.
    const Vector3 at = Pos(st->input.get()) + Vector3{0.3f, -0.5f, 0};
    input.PressWorld(at);
    EXPECT_NEAR(Pos(st->clothes->transform()).x, at.x, 1e-3);
    EXPECT_NEAR(Pos(st->clothes->transform()).y, at.y, 1e-3);
    input.MoveOver(ScreenOf(Centre(st->coll.get())), 10);
    input.Release();

    EXPECT_EQ(Sk()->skeleton()->skinName(), "swim");
    EXPECT_TRUE(st->goalCloth->activeSelf());
    EXPECT_EQ(Played("bath_1_change_cloth"), 1);
    EXPECT_EQ(Played("bath_1_zeri_yeh"), 1);
    ASSERT_TRUE(RunUntilStage(1, 10));
    EXPECT_NEAR(Room()->position().x, -11.79f, 1e-4);
    EXPECT_NEAR(Pos(manager->charManager.get()).x, Pos(st->nextPosition.get()).x, 1e-4);
    // The second walk (1.5 s) hears its own footsteps, once each, on the new animation state.
    EXPECT_EQ(Played("bath_1_footstep"), walk1Events + 4);
    EXPECT_EQ(Events("session_start_Zeri_Bath_interaction"), 1);
}

TEST_F(BathTest, TheRightFaucetFillsInThreeSecondsHeldInPartsAndTheWrongOneShakes) {
    for (int want : {0, 1}) {
        SCOPED_TRACE(want);
        // Seeds until the stage's draw names faucet `want`.
        Game03Stage01_2* st = nullptr;
        for (uint32_t seed = 1; seed < 40; ++seed) {
            engine::Random::InitState(seed);
            Open(2);
            PlayUndress();
            PlayTap();
            ASSERT_TRUE(RunUntilStage(2));
            st = Stage<Game03Stage01_2>(2);
            if (st->rand == want) break;
        }
        ASSERT_EQ(st->rand, want);
        const float width = want == 0 ? -2.16f : 2.16f;
        EXPECT_FLOAT_EQ(st->arrow->localPosition().x, width);
        UserInput* right = st->input[static_cast<size_t>(want)].get();
        UserInput* wrong = st->input[static_cast<size_t>(1 - want)].get();
        ASSERT_TRUE(RunUntilArmed(right));

        // Wrong faucet: a shake of 0.4 s with its input off; a press meanwhile does nothing.
        const float home = wrong->transform()->localPosition().x;
        input.TapWorld(Pos(wrong));
        EXPECT_EQ(Played("bath_2_faucet_wrong"), 1);
        EXPECT_FALSE(wrong->isActiveAndEnabled());
        input.TapWorld(Pos(wrong));
        EXPECT_EQ(Played("bath_2_faucet_wrong"), 1);
        h.RunFor(0.4);
        EXPECT_TRUE(wrong->isActiveAndEnabled());
        EXPECT_NEAR(wrong->transform()->localPosition().x, home, 1e-4) << "the curve starts and ends at 0";

        // 1 s held: the faucet turns at -200 degrees a second; the arrow slides a third of the way.
        input.PressWorld(Pos(right));
        h.RunFor(1.0);
        input.Release();
        const float angle = right->transform()->localEulerAngles().z;
        EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 360.0f - 200.0f * 61.0f / 60.0f, 1.0f);
        const float arrowAfter1 = st->arrow->position().x;
        EXPECT_NEAR(arrowAfter1, width * st->timer / 3.0f, 1e-4);
        EXPECT_NEAR(st->timer, 2.0f, 0.05f);
        h.RunFor(1.0);
        EXPECT_FLOAT_EQ(st->arrow->position().x, arrowAfter1) << "the arrow waits while released";
        EXPECT_FLOAT_EQ(right->transform()->localEulerAngles().z, angle) << "no turning while released";

        input.PressWorld(Pos(right));
        h.RunFor(2.1);
        EXPECT_EQ(st->timer, 0.0f);
        EXPECT_FLOAT_EQ(st->arrow->position().x, 0.0f);
        EXPECT_FALSE(right->isActiveAndEnabled());
        input.Release();
        ASSERT_TRUE(RunUntilStage(3, 5));
        EXPECT_EQ(Played("bath_2_gauge_particle"), 1);
    }
}

TEST_F(BathTest, IntoTheTubTheFingerDecidesAndTheZoomEndsOnTheTub) {
    Open(0);
    PlayTo(3);
    auto* st = Stage<Game03Stage01_3>(3);
    UserInput* ch = st->input.get();
    ASSERT_TRUE(RunUntilArmed(ch));
    EXPECT_TRUE(st->handGuide->activeSelf());
    const engine::Bounds zone = st->coll->bounds();

    // Grabbed 1.5 up: the object ends inside the zone but the finger above it: a miss.
    const Vector3 grab = Pos(ch) + Vector3{0, 1.5f, 0};
    const Vector3 fingerAbove{zone.center.x, zone.max().y + 0.6f, 0};
    input.DragWorld(grab, fingerAbove, 20);
    EXPECT_EQ(Played("bath_3_character_put"), 1);
    EXPECT_EQ(Current(), 3);
    EXPECT_FALSE(st->handGuide->activeSelf());
    h.RunFor(0.35);
    EXPECT_NEAR(Pos(ch).x, st->initPos.x, 1e-4);
    h.RunFor(3.8);
    EXPECT_FALSE(st->handGuide->activeSelf());
    h.RunFor(0.3);
    EXPECT_TRUE(st->handGuide->activeSelf()) << "the hand comes back 4 s after the character";

    // Grabbed at the feet and dropped with the finger just inside the zone's bottom edge.
    const Vector3 feet = Pos(ch) + Vector3{0, 0.2f, 0};
    input.DragWorld(feet, {zone.center.x, zone.min().y + 0.1f, 0}, 20);
    EXPECT_EQ(Played("bath_3_zeri_joy") + Played("bath_3_tavi_joy"), 1);
    ASSERT_TRUE(RunUntilStage(4, 5));
    EXPECT_NEAR(Room()->localScale().x, 1.52f, 1e-4);
    EXPECT_NEAR(Room()->position().x, -17.94f, 1e-4);
    EXPECT_NEAR(Room()->position().y, -0.78f, 1e-4);
    EXPECT_NEAR(Pos(ch).x, st->endPosParent->GetChild(0)->position().x, 1e-3);
    EXPECT_EQ(Played("bath_3_water_splash"), 1);
}

}  // namespace bathtest
