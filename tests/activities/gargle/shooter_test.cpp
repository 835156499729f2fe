// The laser germ shooter: phases, the gauge, the tutorial, aiming, hurts, cavities, germs and
// the end of the routine.
#include <cmath>
#include <set>

#include "activities/gargle/game02_stage03_0.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "game/common/tidlow_common.h"
#include "modules/input/input_manager.h"
#include "tests/activities/gargle/gargle_fixture.h"

namespace gargle_test {
namespace {

using engine::PlayerPrefs;
using Zaridar::Game02Stage03_0;
using Zaridar::Game02Stage03_Cavity;
using Zaridar::Game02Stage03_Germ;

// Begin or BeginPlay has to run first in each test, because `s` is null until then and Char and
// Germ dereference it. After that the tests write fields such as gaugeValue, createTimer or speed
// directly and step the harness, so that one rule can be checked without playing a whole round.
class GargleShooter : public GargleTest {
protected:
    Game02Stage03_0* s = nullptr;
    // The shooter alone; with `played` the tutorial is done already.
    void Begin(bool played, int character = 0) {
        // The flag is saved before the scene opens, so the shooter finds it on its first look and
        // starts at gameState 0 instead of -5.
        if (played) {
            PlayerPrefs::SetInt(Game02Stage03_0::kTutorialKey, 1);
            PlayerPrefs::Save();
        }
        // Seeded before Open, so the draws made while the scene loads repeat from run to run as
        // well.
        engine::Random::InitState(7);
        Open(10, character);
        s = Stage<Game02Stage03_0>("Game02Stage03_0");
        ASSERT_NE(s, nullptr);
    }
    // Played before: past the countdown, in play.
    void BeginPlay() {
        Begin(true);
        // Six seconds is a ceiling and not a wait: the countdown takes between 3 and 5 seconds,
        // and gameState 1 marks its end.
        ASSERT_TRUE(h.RunUntil([&] { return s->gameState == 1; }, 6));
    }
    engine::skeleton::SkeletonAnimation* Char() const { return s->charManager->Sk(); }
    Game02Stage03_Germ* Germ(int type, float x) {
        // The germ may be a new one or a hidden one taken from the pool, so its place in germPool
        // is not known beforehand. The loop below picks an active germ still in state 0, and
        // back() is only the starting value.
        s->CreateEnemy01(3);
        Game02Stage03_Germ* g = s->germPool.back().get();
        for (auto& p : s->germPool)
            if (p->gameObject()->activeSelf() && p->state == 0) g = p.get();
        // This replaces the type that CreateEnemy01 drew. The position is set afterwards, so the x
        // asked for and the row of the type are what the test starts from.
        g->InitEnemy(type);
        const Vector3 p = g->transform()->position();
        g->transform()->SetPosition({x, type == 3 ? Game02Stage03_Germ::kAirY : Game02Stage03_Germ::kFloorY, p.z});
        return g;
    }
};

TEST_F(GargleShooter, PhasesSetTheGermIntervalTheTypesAndTheSpeedOnlyWhenAStarLands) {
    BeginPlay();
    struct Row {
        float gauge;
        int phase;
        float interval;
        float speed;
    };
    // The rows must stay in rising order. The type check below reads all germs in the pool, so a
    // germ left over from a higher phase could push the largest type past p + 1. As an example, a
    // gauge of 0.65 means phase 3, a germ each 1.5 s and speed 3.6 once a star has landed.
    for (Row r : {Row{0, 0, 3, 3}, Row{0.25f, 1, 2, 3}, Row{0.45f, 2, 1.5f, 3}, Row{0.65f, 3, 1.5f, 3.6f},
                  Row{0.85f, 4, 1, 3.9f}}) {
        SCOPED_TRACE(r.gauge);
        s->gaugeValue = r.gauge;
        EXPECT_EQ(s->Phase(), r.phase);
        s->SetTimer01();
        EXPECT_FLOAT_EQ(s->createTimer[0], r.interval);
        std::set<int> types;
        // Sixty draws make it very unlikely that the lowest or the highest type is missed, and the
        // fixed seed makes the outcome repeat. Phase 4 is passed as 3, so it shares the types 0 to
        // 4 with phase 3.
        for (int k = 0; k < 60; ++k) {
            s->CreateEnemy01(std::min(r.phase, 3));
            for (auto& g : s->germPool) types.insert(g->type);
            // Hiding the germs at once lets the next CreateEnemy01 take one again, so the pool
            // does not grow by sixty, and none is left walking towards the character.
            for (auto& g : s->germPool) g->gameObject()->SetActive(false);
        }
        EXPECT_EQ(*types.begin(), 0);
        EXPECT_EQ(*types.rbegin(), std::min(r.phase, 3) + 1) << "types 0 to p + 1";
        // This is still the speed of the row before, although the gauge already stands in the new
        // phase.
        const float before = s->speed;
        h.Step();
        EXPECT_EQ(s->speed, before) << "the gauge alone does not change the speed";
        // The star is worth only 0.001, too little to leave the phase: 0.85 becomes 0.851. It
        // needs about half a second to land, hence the 0.55 s.
        s->CreateEffStar(0, 0, 0, 0.001f);
        h.RunFor(0.55);
        EXPECT_FLOAT_EQ(s->speed, r.speed);
    }
}

TEST_F(GargleShooter, TheGaugeSumsInSinglePrecisionAndTwoStarsInOneFrameEndTheGameOnce) {
    BeginPlay();
    for (int i = 0; i < 50; ++i) s->CreateEffStar(0, -1, 0, Game02Stage03_0::kGermStar);
    h.RunFor(0.6);
    // Fifty times 0.02 is 1 on paper, but each float addition rounds and the sum stops at
    // 0.99999958. The exact comparison is deliberate, since it fixes the rounding that decides
    // whether the game ends here.
    EXPECT_EQ(s->gaugeValue, 0.99999958f);
    EXPECT_EQ(s->gameState, 1) << "fifty germ stars stay just below 1";
    // Either star alone would fill the gauge, 0.99999958 + 0.02 being about 1.02. Both are made in
    // the same frame and land together, so a count of one for each sound shows that the second
    // landing does not run the ending again.
    s->CreateEffStar(0, -1, 0, Game02Stage03_0::kGermStar);
    s->CreateEffStar(1, -1, 0, Game02Stage03_0::kGermStar);
    h.RunFor(0.6);
    EXPECT_EQ(s->gameState, 2);
    EXPECT_EQ(Played("wash_game_particle"), 1);
    EXPECT_EQ(Played("wash_game_tavi_end"), 1);

    Begin(true);
    ASSERT_TRUE(h.RunUntil([&] { return s->gameState == 1; }, 6));
    // Nineteen stars of 0.05 give about 0.95. The twentieth has to reach the limit in spite of
    // float rounding, unlike the fiftieth germ star above.
    for (int i = 0; i < 19; ++i) s->CreateEffStar(0, -1, 0, Game02Stage03_0::kCavityStar);
    h.RunFor(0.6);
    EXPECT_EQ(s->gameState, 1);
    s->CreateEffStar(0, -1, 0, Game02Stage03_0::kCavityStar);
    h.RunFor(0.6);
    EXPECT_EQ(s->gameState, 2) << "the twentieth cavity star fills it";
}

TEST_F(GargleShooter, FirstPlayPausesOnAnUpperCavityUntilItBreaksThenTheFlagIsSavedAndTheCountdownRuns) {
    Begin(false);
    EXPECT_EQ(s->gameState, -5);
    // State -5 lasts while the first cavity travels in. State -4 begins when it is in place, and
    // then the conveyor stops and the guide shows.
    ASSERT_TRUE(h.RunUntil([&] { return s->gameState == -4; }, 20));
    Game02Stage03_Cavity* c = s->cavityPool.at(0).get();
    EXPECT_LT(c->transform()->position().x, 3.8f);
    EXPECT_FLOAT_EQ(c->transform()->position().y, 2.81f) << "the upper row";
    EXPECT_TRUE(s->tutorialObject->activeSelf());
    EXPECT_TRUE(s->tutorialHandGuide->activeSelf());
    const float x = c->transform()->position().x;
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(c->transform()->position().x, x) << "the conveyor waits";
    EXPECT_TRUE(s->germPool.empty());

    input.PressWorld(c->transform()->position());
    EXPECT_FALSE(s->tutorialHandGuide->activeSelf()) << "hidden at the first press";
    // The first pass is half of the 0.5 s a cavity needs. The second adds 0.3 s, and 0.25 + 0.3 =
    // 0.55 is enough only if the beam time is kept between passes.
    h.RunFor(0.25);
    input.Release();
    // Two frames without the beam are enough to hide the bar in normal play, so a bar still
    // showing here is due to the tutorial.
    h.Step(2);
    EXPECT_TRUE(c->gauge->activeSelf()) << "the bar stays between passes in the tutorial";
    // Nothing is saved while the cavity is only half broken, so the flag depends on finishing the
    // tutorial and not on starting it.
    EXPECT_EQ(PlayerPrefs::GetInt(Game02Stage03_0::kTutorialKey, 0), 0);
    input.PressWorld(c->transform()->position());
    h.RunFor(0.3);
    EXPECT_FALSE(c->collider2d->enabled()) << "broken after 0.5 s of beam in two passes";
    input.Release();
    PlayerPrefs::Reset();  // what is on disk
    // A SetInt without a Save would read 0 here, so this also proves the write.
    EXPECT_EQ(PlayerPrefs::GetInt(Game02Stage03_0::kTutorialKey, 0), 1);
    EXPECT_TRUE(s->countDown->gameObject()->activeSelf());
    // The state stays at -4 through this countdown and then goes to 1. On a later play the same
    // countdown runs in state 0.
    EXPECT_EQ(s->gameState, -4);
    ASSERT_TRUE(h.RunUntil([&] { return s->gameState == 1; }, 5));
    EXPECT_EQ(Played("wash_game_tavi_start"), 1);
    EXPECT_EQ(Events("session_start_Tavi_Gargle_minigame"), 1);
    ExpectNoErrors();
}

TEST_F(GargleShooter, ASecondPlaySkipsTheTutorialAndCountsDown) {
    Begin(true);
    EXPECT_EQ(s->gameState, 0);
    EXPECT_TRUE(s->countDown->gameObject()->activeSelf());
    // Three seconds still fall inside the countdown, and the two allowed below bound its end at
    // five.
    h.RunFor(3.0);
    EXPECT_EQ(s->gameState, 0);
    EXPECT_TRUE(s->germPool.empty()) << "no germs during the countdown";
    ASSERT_TRUE(h.RunUntil([&] { return s->gameState == 1; }, 2));
    EXPECT_FALSE(s->tutorialObject->activeSelf());
}

TEST_F(GargleShooter, TheAimIsHeldAtTheLeftLimitFromTheSecondHeldFrame) {
    BeginPlay();
    // The limit does not apply on the frame of the press, so the aim lands on the pointer itself.
    // The move that follows is the first held frame after it, and from there x stops at kAimMinX
    // though the pointer is at -4.5.
    input.PressWorld({-4.0f, 0.5f, 0});
    EXPECT_NEAR(s->targetSk->transform()->position().x, -4.0f, 1e-3) << "the press frame aims at the pointer";
    EXPECT_EQ(Char()->AnimationName(0), "game02_germ/attack");
    input.MoveWorld({-4.5f, 0.5f, 0});
    EXPECT_NEAR(s->targetSk->transform()->position().x, Game02Stage03_0::kAimMinX, 1e-3);
    EXPECT_TRUE(s->LaserShown());
    // The beam is drawn from the first laser bone to the aim. Its length is the straight distance
    // between them plus 0.1, so moving either end has to resize it.
    const Vector3 from = s->laserBone[0]->position(), to = s->targetSk->transform()->position();
    EXPECT_NEAR(s->laserObject->size().x, std::hypot(to.x - from.x, to.y - from.y) + 0.1f, 1e-3)
        << "the beam reaches the aim";
    EXPECT_GT(Played("wash_game_laser_beam"), 0);
    input.Release();
    EXPECT_FALSE(s->LaserShown());
    EXPECT_EQ(Char()->AnimationName(0), "game02_germ/run");
}

TEST_F(GargleShooter, AHurtLastsThreeSecondsWithNoSecondHurtAndNoBeamWhileInPain) {
    BeginPlay();
    // At x = -3.6 the germ is close enough to attack within the three frames that follow.
    Germ(0, -3.6f);
    h.Step(3);
    EXPECT_EQ(Played("wash_game_tavi_hurt"), 1);
    EXPECT_EQ(Char()->AnimationName(0), "game02_germ/pain");
    // powerTimer counts down from 3, and the tolerance covers the frames already run.
    EXPECT_NEAR(s->powerTimer, 3, 0.1f);
    input.PressWorld({2, 0, 0});
    EXPECT_FALSE(s->LaserShown()) << "no beam in pain";
    input.Release();
    Germ(1, -3.6f);
    h.Step(3);
    EXPECT_EQ(Played("wash_game_tavi_hurt"), 1) << "one hurt inside the 3 s";
    EXPECT_EQ(Played("wash_game_bacteria_attack"), 2) << "the second germ still attacks";
    // The timer was already a little below 3, so three more seconds take it to zero or under and
    // the blink is over.
    h.RunFor(3.0);
    EXPECT_LE(s->powerTimer, 0);
    EXPECT_FLOAT_EQ(Char()->skeleton()->color.a, 1) << "opaque after the blink";
    // Half a second more shows that the opacity stays at 1 and does not just pass through it while
    // blinking.
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(Char()->skeleton()->color.a, 1);
}

TEST_F(GargleShooter, ACavityBreaksAfterHalfASecondOfBeamInPassesAndNotAgainWhileItFades) {
    BeginPlay();
    s->CreateEnemy02(2, 0, 0);
    Game02Stage03_Cavity* c = s->cavityPool.back().get();
    s->speed = 0;  // hold the conveyor
    // Each pass aims at the cavity afresh. The two frames after the release let the cavity notice
    // that the beam has left before anything is checked.
    auto beam = [&](double seconds) {
        input.PressWorld(c->transform()->position());
        h.RunFor(seconds);
        input.Release();
        h.Step(2);
    };
    beam(0.3);
    EXPECT_FALSE(c->gauge->activeSelf()) << "the bar goes between passes in play";
    // The bar shows the share of the 0.5 s already spent, on a full width of 1.4: 0.3 / 0.5 * 1.4
    // = 0.84. The tolerance allows for beam time being counted in whole frames.
    EXPECT_NEAR(c->gaugeStick->size().x, 0.3f / 0.5f * 1.4f, 0.06f);
    EXPECT_FLOAT_EQ(c->gaugeStick->size().y, 0.32f);
    EXPECT_TRUE(c->collider2d->enabled());
    // 0.3 + 0.25 = 0.55 s passes the half second, and the collider goes off at the break, which is
    // what keeps the later pass from counting.
    beam(0.25);
    EXPECT_FALSE(c->collider2d->enabled());
    EXPECT_EQ(Played("wash_game_cavity_broken"), 1);
    beam(0.4);
    EXPECT_EQ(Played("wash_game_cavity_broken"), 1) << "a fading cavity breaks once";
    h.RunFor(0.6);
    // One cavity star is worth 0.05, so the bound sits just under it.
    EXPECT_GT(s->gaugeValue, 0.049f);
}

TEST_F(GargleShooter, EnemiesPastTheLeftEdgeAreHiddenAndReused) {
    BeginPlay();
    // Both timers are set far ahead so that the shooter adds no enemies of its own. The pool sizes
    // and positions checked afterwards then depend only on what the test makes.
    s->createTimer = {100, 100};
    Game02Stage03_Germ* g = Germ(0, -8.85f);
    g->state = -1;  // walked on after an attack
    h.Step(2);
    EXPECT_FALSE(g->gameObject()->activeSelf());
    const size_t pool = s->germPool.size();
    s->CreateEnemy01(0);
    EXPECT_EQ(s->germPool.size(), pool) << "the hidden germ is taken again";
    EXPECT_TRUE(g->gameObject()->activeSelf());

    s->CreateEnemy02(-8.8f, 0, 0);
    Game02Stage03_Cavity* c = s->cavityPool.back().get();
    h.Step(3);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    s->CreateEnemy02(5, 0, 0);
    // A size of 1 means that the hidden cavity was taken again and no second one was made.
    EXPECT_EQ(s->cavityPool.size(), 1u);
}

TEST_F(GargleShooter, FlippersChangeRowsBobbersBobAndAReusedGermDropsItsFlip) {
    BeginPlay();
    s->createTimer = {100, 100};
    Game02Stage03_Germ* flipper = Germ(2, 6);
    // The timer is cut short so that the change of row starts almost at once, and 0.4 s is enough
    // to see it through.
    flipper->upDownTimer = 0.05f;
    const float y0 = flipper->transform()->position().y;
    h.RunFor(0.4);
    EXPECT_GT(Played("wash_game_bacteria_move"), 0);
    EXPECT_NE(flipper->transform()->position().y, y0);
    // A flip may leave the germ upside down, with y at -1, so only the size is compared.
    EXPECT_NEAR(std::fabs(flipper->transform()->localScale().y), 1, 1e-3);

    // Reused while flipping: nothing carries over.
    flipper->upDownTimer = 0.01f;
    // Three frames take the timer past 0.01 s, so InitEnemy meets a flip that is under way. If
    // that movement were not stopped, it would go on pulling the new germ off the floor and
    // mirroring it during the 0.4 s below.
    h.Step(3);
    flipper->InitEnemy(0);
    flipper->transform()->SetPosition({6, Game02Stage03_Germ::kFloorY, 0});
    h.RunFor(0.4);
    EXPECT_NEAR(flipper->transform()->position().y, Game02Stage03_Germ::kFloorY, 1e-3);
    EXPECT_FLOAT_EQ(flipper->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(flipper->transform()->localScale().x, 1);

    Game02Stage03_Germ* bobber = Germ(3, 6);
    // The germ is sampled at one and two seconds: one unit above kAirY, then back at kAirY.
    h.RunFor(1.0);
    EXPECT_NEAR(bobber->transform()->position().y, Game02Stage03_Germ::kAirY + 1, 0.1f) << "half way up its bob";
    h.RunFor(1.0);
    EXPECT_NEAR(bobber->transform()->position().y, Game02Stage03_Germ::kAirY, 0.1f);
}

TEST_F(GargleShooter, AKillSendsAStarThatAddsOnlyWhenItLands) {
    BeginPlay();
    s->createTimer = {100, 100};
    Game02Stage03_Germ* g = Germ(0, 1);
    // The aim is a little above the germ's origin. The move repeats it at the germ's current
    // position, which gives the beam a held frame after the press.
    input.PressWorld(g->transform()->position() + Vector3{0, 0.15f, 0});
    input.MoveWorld(g->transform()->position() + Vector3{0, 0.15f, 0});
    EXPECT_EQ(g->state, 2);
    EXPECT_EQ(Played("wash_game_bacteria_die"), 1);
    EXPECT_EQ(s->gaugeValue, 0);
    // The gauge stays at 0 for the star's flight and takes the 0.02 only when it arrives.
    h.RunFor(0.55);
    EXPECT_FLOAT_EQ(s->gaugeValue, 0.02f);
    input.Release();
}

TEST_F(GargleShooter, AFullGaugeEndsWithTheBurstTheWalkAndFinishThenTheRoutineEnds) {
    BeginPlay();
    s->createTimer = {100, 100};
    Game02Stage03_Germ* g = Germ(0, 4);
    // 0.97 + 0.05 passes 1, so the first star ends the game. The germ star is sent 0.1 s later and
    // therefore lands after the end, when it may still add to the gauge but must not start the
    // ending again.
    s->gaugeValue = 0.97f;
    s->CreateEffStar(0, 0, 0, Game02Stage03_0::kCavityStar);
    h.RunFor(0.1);
    s->CreateEffStar(0, 0, 0, Game02Stage03_0::kGermStar);  // still flying when the game ends
    h.RunFor(0.45);
    EXPECT_EQ(s->gameState, 2);
    // Effects are children of the manager by number, and an active child below number 12 means
    // that effect is playing.
    Transform* burst = GameObject::Find("EffectManager")->transform()->GetChild(12);
    bool shown = false;
    for (int i = 0; i < burst->childCount(); ++i) shown = shown || burst->GetChild(i)->gameObject()->activeSelf();
    EXPECT_TRUE(shown) << "effect 12 plays";
    EXPECT_EQ(Char()->AnimationName(0), "game02_germ/run");
    EXPECT_EQ(Played("wash_game_tavi_end"), 1);
    h.RunFor(0.55);
    EXPECT_NEAR(s->gaugeValue, 0.97f + 0.05f + 0.02f, 1e-5) << "the late star landed and added";
    EXPECT_NEAR(s->speed, 0, 1e-4) << "the conveyor slowed to a stop";
    EXPECT_FALSE(g->gameObject()->activeSelf()) << "faded out";
    EXPECT_NEAR(Char()->transform()->position().x, 0, 1e-3);
    EXPECT_EQ(Char()->AnimationName(0), "game02_germ/finish");
    EXPECT_FALSE(GameData::Instance()->gameClear);
    // gameClear is still off at 2.8 s and on at 3.1 s. As the routine ends 3 s after "finish",
    // that animation began at most 0.2 s before the checks above.
    h.RunFor(2.8);
    EXPECT_FALSE(GameData::Instance()->gameClear);
    h.RunFor(0.3);
    EXPECT_TRUE(GameData::Instance()->gameClear) << "Finish 3 s after \"finish\" ends the routine";
    EXPECT_EQ(Played("wash_game_particle"), 1) << "the late star did not end the game again";
}

}  // namespace
}  // namespace gargle_test
