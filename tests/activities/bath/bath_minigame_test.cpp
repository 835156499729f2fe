// The water-gun game: bands, scaling, floating objects, shots, the gun, the tutorial, the ending.
#include "activities/bath/game03_objects.h"
#include "engine/core/time.h"
#include "game/hub/hub_scene.h"
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

using Zaridar::Game03Objects;
using Zaridar::Game03Stage02_0;

// The goal counts come in pairs on either side of each boundary: out of 25, 3 is 0.12 and still
// band 0, while 4 is 0.16 and band 1. The division is done in float so that edges such as 15 / 25
// = 0.6 are tried in the precision under test.
TEST(BathBands, GoalsFallIntoTheirBandsInSinglePrecision) {
    const int goals[] = {3, 4, 7, 8, 14, 15, 19, 20};
    const int bands[] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Game03Stage02_0::Band(static_cast<float>(goals[i]) / 25.0f), bands[i]) << goals[i];
}

// An unmirrored toy has scale 0.8208 at y = 0 and 0.5304 at y = 2. Setting left turns only the x
// scale negative, and kind 4, the ship, takes 0.8 of the size, so 0.42432 at y = 2.
TEST_F(BathTest, ObjectsShrinkAsTheyRiseAndShipsAreSmaller) {
    auto* t = engine::GameObject::Create("Probe")->transform();
    struct Case {
        float y;
        bool left;
        int kind;
        engine::Vector3 scale;
    };
    for (const Case& c :
         {Case{0, false, 0, {0.8208f, 0.8208f, 0.8208f}}, Case{2, false, 1, {0.5304f, 0.5304f, 0.5304f}},
          Case{0, true, 2, {-0.8208f, 0.8208f, 0.8208f}},
          Case{2, true, 4, {-0.5304f * 0.8f, 0.5304f * 0.8f, 0.5304f * 0.8f}}}) {
        t->SetPosition({0, c.y, 0});
        Game03Stage02_0::SetObjectScale(t, c.left, c.kind);
        EXPECT_NEAR(t->localScale().x, c.scale.x, 1e-4) << c.y << c.kind;
        EXPECT_NEAR(t->localScale().y, c.scale.y, 1e-4) << c.y << c.kind;
    }
}

// Starts each test in the game with the tutorial skipped but the countdown still running; a test
// that needs the gun to fire waits for gameState 0 first.
class BathGameTest : public BathTest {
protected:
    Game03Stage02_0* g = nullptr;
    void SetUp() override { g = OpenGame(2, true); }
    // A floating object of `kind` at p, still, with an undecaying push when `keep`.
    Game03Objects* Place(int kind, Vector3 p, bool keep = true) {
        Game03Objects* o = g->CreateObject(kind);
        o->Init(kind, 0, 0, 0);
        o->transform()->SetPosition(p);
        // value multiplies the push once a frame, so 1 holds it steady and lets a test compare the
        // exact number some frames later.
        if (keep) o->value = 1;
        return o;
    }
};

TEST_F(BathGameTest, AToysPushDecaysPerFrameAndItSpinsUntilTheIdleThreshold) {
    Game03Objects* toy = Place(1, {0, -1.5f, 0}, false);
    toy->SetAni("spin_left");
    toy->AddVelocity(0, 1.7f);
    EXPECT_TRUE(toy->audioSource->isPlaying()) << "the change from idle to a spin sounds";
    h.Step();
    EXPECT_FLOAT_EQ(toy->addVelocity.y, 1.7f * 0.91f);
    toy->AddVelocity(0, 1.7f);  // a second hit sets the push again
    EXPECT_FLOAT_EQ(toy->addVelocity.y, 1.7f);
    // 1.7 times 0.91 per frame drops below 0.2 after 23 frames, about 0.4 s, well inside the
    // limit.
    ASSERT_TRUE(h.RunUntil([toy] { return toy->addVelocity.y < 0.2f; }, 2));
    EXPECT_EQ(toy->sk->AnimationName(), "idle");
    EXPECT_FALSE(toy->audioSource->isPlaying());
    // Past |x| 11 the object goes at once, whatever its height.
    Game03Objects* drifting = g->CreateObject(0);
    // Starts 0.01 short of the edge, so its own drift carries it over. isLive stays true, unlike
    // after a goal.
    drifting->Init(0, 0, 1, 0);
    drifting->transform()->SetPosition({10.99f, 3.5f, 0});
    ASSERT_TRUE(h.RunUntil([drifting] { return !drifting->gameObject()->activeSelf(); }, 1));
    EXPECT_TRUE(drifting->isLive);
}

// The spin follows the side the shot comes from, as the toy sees it: a shot at -0.3 gives
// spin_left, but with left set the toy is mirrored and the same shot gives spin_right.
TEST_F(BathGameTest, AShotSpinsAToyAwayFromItAndAMirroredToySwapsTheSpins) {
    struct Case {
        bool left;
        float shotDx;
        const char* spin;
    };
    for (const Case& c : {Case{false, -0.3f, "spin_left"}, Case{false, 0.3f, "spin_right"},
                          Case{true, -0.3f, "spin_right"}, Case{true, 0.3f, "spin_left"}}) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.shotDx);
        // Objects and shots from the last case are switched off and one frame is run, so their
        // contacts cannot touch the new pair.
        for (auto& o : g->objectsPool) o->gameObject()->SetActive(false);
        for (auto& s : g->shotPool) s->SetActive(false);
        h.Step();
        Game03Objects* toy = Place(0, {0, 0.5f, 0}, false);
        toy->left = c.left;
        engine::GameObject* shot = g->CreateShot();
        // From below, as from the gun: it meets the toy's lower edge on its way up.
        shot->transform()->SetPosition({c.shotDx, -0.6f, 0});
        ASSERT_TRUE(h.RunUntil([toy] { return toy->addVelocity.y > 0; }, 1));
        EXPECT_EQ(toy->sk->AnimationName(), c.spin);
        // The wait may see the push only after a frame of decay, so 1.7 x 0.91 = 1.547 is the
        // least accepted.
        EXPECT_GT(toy->addVelocity.y, 1.7f * 0.91f - 1e-4f) << "pushed up";
        EXPECT_TRUE(shot->activeSelf()) << "a toy does not stop the shot";
    }
}

TEST_F(BathGameTest, ASkeletonPlayingNothingReadsAsNoAnimation) {
    Game03Objects* toy = Place(3, {0, -1.5f, 0}, false);
    // Puts the toy in neither idle nor a spin, to show that the sound depends on leaving idle and
    // not on entering a spin.
    toy->sk->state()->ClearTracks();
    ASSERT_EQ(toy->sk->AnimationName(), "");
    toy->SetAni("spin_right");
    EXPECT_EQ(toy->sk->AnimationName(), "spin_right");
    EXPECT_FALSE(toy->audioSource->isPlaying()) << "only a change from idle sounds";
    toy->SetAni("spin_left");  // spin to spin: no new sound either
    EXPECT_FALSE(toy->audioSource->isPlaying());
    toy->SetAni("idle");
    toy->SetAni("spin_left");
    EXPECT_TRUE(toy->audioSource->isPlaying());
}

// Of two toys the lower is pushed down by 0.6 and the upper up by 0.6. Against a ship only the toy
// is pushed: 0.3 up from above, 0.6 down from below, and 0.15 down when level.
TEST_F(BathGameTest, ContactsNudgeToysUpAndDownByTheirHeights) {
    struct Case {
        const char* name;
        int otherKind;
        Vector3 toy, other;
        float toyPush, otherPush;
    };
    const Case cases[] = {
        {"two toys", 0, {0, -1.0f, 0}, {0, -0.3f, 0}, -0.6f, 0.6f},
        {"toy above a ship", 4, {0, -0.4f, 0}, {0, -1.0f, 0}, 0.3f, 0},
        {"toy below a ship", 4, {0, -1.6f, 0}, {0, -1.0f, 0}, -0.6f, 0},
        {"toy level with a ship", 4, {1.0f, -1.0f, 0}, {0, -1.0f, 0}, -0.15f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& o : g->objectsPool) o->gameObject()->SetActive(false);
        h.Step();  // the last case's contact ends
        Game03Objects* toy = Place(2, c.toy);
        Game03Objects* other = Place(c.otherKind, c.other);
        h.Step(3);
        EXPECT_NEAR(toy->addVelocity.y, c.toyPush, 1e-5);
        if (c.otherKind != 4)
            EXPECT_NEAR(other->addVelocity.y, c.otherPush, 1e-5);
        else
            EXPECT_NEAR(Pos(other).y, c.other.y, 1e-5) << "a ship keeps its course";
    }
}

TEST_F(BathGameTest, ShipsBlockShotsScoreInTheGoalAndComeBackSilently) {
    Game03Objects* ship = Place(4, {0, -0.5f, 0});
    h.Step();  // sounds start from the next tween update
    EXPECT_EQ(Played("bath_game_ship_appear"), 1);
    engine::GameObject* shot = g->CreateShot();
    ASSERT_TRUE(h.RunUntil([shot] { return !shot->activeSelf(); }, 2));
    EXPECT_LT(Pos(shot->transform()).y, 0.0f) << "stopped by the ship, not by the top";

    ASSERT_TRUE(h.RunUntil([this] { return g->gameState == 0; }, 5)) << "the countdown";
    ship->transform()->SetPosition(Centre(g->goal.get()));
    ASSERT_TRUE(h.RunUntil([this] { return g->goalCount == 1; }, 2));
    EXPECT_EQ(Played("bath_game_goal"), 1);
    EXPECT_FALSE(ship->isLive);
    ASSERT_TRUE(h.RunUntil([ship] { return !ship->gameObject()->activeSelf(); }, 1));
    // With the whole pool switched off, asking for a ship must bring the old one back instead of
    // making another.
    for (auto& o : g->objectsPool) o->gameObject()->SetActive(false);
    EXPECT_EQ(g->CreateObject(4), ship) << "the pool's ship";
    h.Step();
    EXPECT_EQ(Played("bath_game_ship_appear"), 1) << "a reused ship comes in silently";
    // One goal is 1 / 25 = 0.04, band 0, hence the first entry of the ship speeds.
    EXPECT_FLOAT_EQ(ship->speed, g->speedAccShipArr[0]);
    EXPECT_EQ(Events("session_start_Zeri_Bath_minigame"), 1);
}

TEST_F(BathGameTest, TheGunStaysWithinFiveAndAHalfOnlyInPlay) {
    // During the countdown a press starts the stream and its sounds, but no shot flies.
    input.PressWorld(Pos(g->gun.get()));
    EXPECT_TRUE(g->fire);
    h.RunFor(0.5);
    EXPECT_TRUE(g->shotPool.empty());
    EXPECT_EQ(Played("bath_game_shot_02"), 1);
    input.Release();
    ASSERT_TRUE(h.RunUntil([this] { return g->gameState == 0; }, 5));
    const Vector3 at = Pos(g->gun.get());
    input.PressWorld(at);
    input.MoveOver(ScreenOf({6.2f, at.y + 1, 0}), 10);
    EXPECT_FLOAT_EQ(Pos(g->gun.get()).x, 5.5f);
    EXPECT_FLOAT_EQ(Pos(g->gun.get()).y, at.y) << "the gun slides only sideways";
    EXPECT_TRUE(g->fire);
    EXPECT_FALSE(g->shotPool.empty()) << "in play the stream fires";
    input.Release();
    EXPECT_FALSE(g->fire);
    h.Step();
    // One for the release during the countdown and one for this release.
    EXPECT_EQ(Played("bath_game_shot_03"), 2);
}

TEST_F(BathTest, TheTutorialStoresItsFlagAtThePressAndItsGoalCountsAndStartsTheCountdown) {
    Game03Stage02_0* g = OpenGame(2, false);
    EXPECT_FALSE(g->gun->isActiveAndEnabled());
    ASSERT_TRUE(h.RunUntil([g] { return g->gameState == -1; }, 3));
    EXPECT_TRUE(g->tutorial->activeSelf());
    // Showing the tutorial must not store the flag; the press does, before any goal.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Game03Stage02_0::kTutorialKey, 0), 0);
    const Vector3 at = Pos(g->gun.get());
    input.PressWorld(at);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Game03Stage02_0::kTutorialKey, 0), 1);
    EXPECT_FALSE(g->tutorial->activeSelf());
    input.MoveOver(ScreenOf({6.2f, at.y, 0}), 10);
    EXPECT_GT(Pos(g->gun.get()).x, 5.5f) << "no clamp in the tutorial";
    input.Release();
    EXPECT_TRUE(g->objectsPool.empty()) << "nothing spawns in the tutorial";
    // The pool is empty, so the tutorial's own object is the target AutoPlay finds.
    ASSERT_TRUE(AutoPlay(
        g, [g] { return g->goalCount == 1; }, 20));
    EXPECT_TRUE(g->countDown->gameObject()->activeSelf());
    // gameState stays -1 through the tutorial and the countdown after it, and turns 0 when play
    // begins.
    EXPECT_EQ(g->gameState, -1);
    ASSERT_TRUE(h.RunUntil([g] { return g->gameState == 0; }, 5));
    h.Step();
    EXPECT_EQ(Played("bath_game_zeri_start"), 1);
}

TEST_F(BathGameTest, TheTwentyFifthGoalStartsOneEndingAndTheStageFinishesEightSecondsLater) {
    Zaridar::RegisterHubScenes();
    ASSERT_TRUE(h.RunUntil([this] { return g->gameState == 0; }, 5));
    input.PressWorld(Pos(g->gun.get()));  // a hold in progress is dropped by the ending
    // Three stars from 23 take the count to 24, 25 and 26: the second reaches the goal and starts
    // the ending, and the third must not start another.
    g->goalCount = 23;
    for (int i = 0; i < 3; ++i) g->CreateEffStar(0, 0, 0);
    ASSERT_TRUE(h.RunUntil([this] { return g->gameState == 1; }, 2));
    const float endedAt = engine::Time::unscaledTime;
    EXPECT_TRUE(g->fire) << "the hold was on";
    EXPECT_FALSE(g->gun->isActiveAndEnabled());
    // fire is still set at the moment the ending begins; the stop sound is heard one frame later.
    h.Step();
    EXPECT_EQ(Played("bath_game_shot_03"), 1);
    ASSERT_TRUE(h.RunUntil([] { return Zaridar::GameData::Instance()->gameClear; }, 10));
    // The slack of 1.5 frames, 0.025 s, covers the frame in which the clear flag is noticed.
    EXPECT_NEAR(engine::Time::unscaledTime - endedAt, 8.0f, 1.5f / 60.0f);
    EXPECT_EQ(g->gameState, 1);
    EXPECT_EQ(g->goalCount, 25 + 1) << "the late star still counts";
    EXPECT_EQ(Played("bath_game_stream"), 1) << "one ending";
    EXPECT_EQ(Played("bath_game_particle_02"), 1);
    EXPECT_EQ(Played("bath_game_zeri_yeh"), 1);
    EXPECT_EQ(Played("bath_game_zeri_joy"), 1);
}

}  // namespace bathtest
