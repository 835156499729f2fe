// The germ game: the first play's scripted germ, the spawner and its cap, the kills into the
// gauge and the end; the faults of reused and dying germs, the hint loop and a germ with no
// free path; and the whole breakfast played from the hub's tap to the reward.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"
#include "tests/game/hub/hub_play.h"

#include "activities/breakfast/breakfast_scene.h"
#include "activities/breakfast/game05_700.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "game/sticker/sticker_data_manager.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/count_down.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"
#include "services/analytics/analytics_manager.h"

namespace breakfast_test {

using Zaridar::Game05_700;
using Zaridar::Game05_700_germ;

namespace {

constexpr int kGermGame = Zaridar::Breakfast::kStages - 1;

// A germ the child can reach: alive, touchable and on the screen.
Game05_700_germ* Target(Game05_700* game) {
    for (auto& g : game->germPool) {
        if (!g || !g->gameObject()->activeSelf() || g->dying || !g->input || !g->input->enabled()) continue;
        const engine::Vector3 v = game->cam->WorldToViewportPoint(g->transform()->position());
        if (v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f) return g.get();
    }
    return nullptr;
}

// Two taps on the germ where it stands.
void Kill(BreakfastTest& t, Game05_700_germ* g) {
    engine::Ref<Game05_700_germ> ref(g);
    for (int tap = 0; tap < 2 && ref && !ref->dying; ++tap) {
        ASSERT_TRUE(t.input.TapWorld(ref->transform()->position()));
    }
}

}  // namespace

// Kills germ after germ until the game has won and the stage is over.
void AddGermPlayers(Players& p) {
    p[kGermGame] = [](BreakfastTest& t) {
        auto* game = t.Stage<Game05_700>(kGermGame);
        ASSERT_NE(game, nullptr);
        const bool done = t.h.RunUntil(
            [&] {
                if (game->count >= game->countMax) return true;
                if (auto* g = Target(game)) Kill(t, g);
                return false;
            },
            240);
        ASSERT_TRUE(done) << "kills " << game->count;
    };
}

namespace {

using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Top::Common::TidlowCommon;

class BreakfastGermTest : public BreakfastTest {
protected:
    Game05_700* game = nullptr;

    // The scene with the germ game started straight away; `seen` says whether it was played before.
    void Start(bool seen, std::array<float, 3> phases = {0.2f, 0.5f, 0.8f},
               std::array<int, 5> select = {0, 0, 0, 0, 0}) {
        TidlowCommon::SetPrefsInt(Game05_700::kTutorialKey, seen ? 1 : 0);
        Load();
        Zaridar::GameData::Instance()->stage05Select = select;
        game = Stage<Game05_700>(kGermGame);
        ASSERT_NE(game, nullptr);
        game->phaseValue = phases;
        Menu()->gameObject()->SetActive(false);
        Manager()->SetGame(kGermGame);
        h.Step();
    }
    void Play() {
        ASSERT_TRUE(h.RunUntil([&] { return game->state == 0; }, 6));
    }
    Game05_700_germ* Only() {
        Game05_700_germ* found = nullptr;
        for (auto& g : game->germPool)
            if (g && g->gameObject()->activeSelf()) {
                EXPECT_EQ(found, nullptr) << "more than one germ";
                found = g.get();
            }
        return found;
    }
    // The germ walking its path (past its entry move).
    Game05_700_germ* Walking() {
        Game05_700_germ* g = Only();
        if (g) {
            EXPECT_TRUE(h.RunUntil([&] { return !g->firstMove; }, 2));
        }
        return g;
    }
    void KillNow(Game05_700_germ* g) { Kill(*this, g); }
};

TEST_F(BreakfastGermTest, TheFirstPlayShowsOneGermUntilItsKillWhichCountsAndStoresTheFlag) {
    Start(false);
    EXPECT_EQ(game->state, -1);
    EXPECT_FALSE(game->countDown->gameObject()->activeSelf());
    Game05_700_germ* tutorial = Only();
    ASSERT_NE(tutorial, nullptr);
    // It walks onto the second food in 1.5 s, spoils it and waits there with the hint shown.
    h.RunFor(1.55);
    EXPECT_NEAR((tutorial->transform()->position() - Game05_700::kTutorialTo).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(game->tuto->activeSelf());
    EXPECT_EQ(game->foods[1]->sk->AnimationName(), "infected");
    EXPECT_TRUE(SoundTrace::Played("eat_game_rot"));
    h.RunFor(8);
    EXPECT_EQ(game->GetGermCount(), 1);
    EXPECT_EQ(game->germPool.size(), 1u);
    EXPECT_NEAR((tutorial->transform()->position() - Game05_700::kTutorialTo).magnitude(), 0, 1e-3f) << "it stays put";

    KillNow(tutorial);
    h.RunFor(1.1);
    EXPECT_EQ(TidlowCommon::GetPrefsInt(Game05_700::kTutorialKey, 0), 1);
    EXPECT_FALSE(game->tuto->activeSelf());
    EXPECT_EQ(game->foods[1]->sk->AnimationName(), "idle");
    EXPECT_EQ(game->count, 1);
    EXPECT_TRUE(game->countDown->gameObject()->activeSelf());
    EXPECT_EQ(game->GetGermCount(), 0) << "nothing spawns during the countdown";
    Play();
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("eat_game_mumo_start"));

    // 29 more win; the flag is what later plays read.
    players[kGermGame](*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(game->count, 30);
    EXPECT_EQ(game->state, 5) << "the thirtieth kill, the tutorial's included, wins";
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_Mumo_Breakfast_minigame"), 1);
}

TEST_F(BreakfastGermTest, LaterPlaysCountDownThenSpawnAtOnceAndEverySecondUnderTheCapWithPhasesAtZero) {
    // The table shows the choice as the table stages read it: entry 4 the drink (juice), entry 2
    // the staple (toast).
    Start(true, {0, 0, 0}, {0, 0, 1, 0, 1});
    auto colour = [&](int food, const char* slot) {
        return game->foods[static_cast<size_t>(food)]->sk->skeleton()->FindSlot(slot)->color;
    };
    EXPECT_EQ(colour(3, "topping"), game->foods[3]->variants[1][1]);
    EXPECT_EQ(colour(2, "food"), game->foods[2]->variants[1][0]);
    EXPECT_EQ(colour(4, "food"), game->foods[4]->variants[0][0]);
    EXPECT_TRUE(game->countDown->gameObject()->activeSelf());
    EXPECT_EQ(game->GetGermCount(), 0);
    ASSERT_TRUE(h.RunUntil([&] { return game->state == 0; }, 4.2));
    h.Step();
    EXPECT_EQ(game->GetGermCount(), 1) << "the first germ comes on the first frame of play";
    // No kill yet: one more a second, up to five.
    std::vector<float> spawns{engine::Time::time};
    for (int f = 0; f < 6 * 60; ++f) {
        const int before = game->GetGermCount();
        h.Step();
        if (game->GetGermCount() > before) spawns.push_back(engine::Time::time);
    }
    ASSERT_EQ(spawns.size(), 5u);
    for (size_t i = 1; i < spawns.size(); ++i) EXPECT_NEAR(spawns[i] - spawns[i - 1], 1, 1.5 / 60);
    h.RunFor(3);
    EXPECT_EQ(game->GetGermCount(), 5);
    EXPECT_EQ(game->createTime, 0) << "at the cap the check repeats every frame";
}

TEST_F(BreakfastGermTest, KillingTheLastGermOnScreenBringsTheNextWithinAFewTenthsAndPhasesSlowTheStart) {
    Start(true);
    Play();
    h.Step();
    Game05_700_germ* first = Walking();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(game->createTime, 1.5f) << "below the first phase a spawn waits 2.5 s";
    // With every food taken an infection does nothing, and one tap does not stop the walk.
    for (auto& f : game->foods) f->germ = engine::Ref<engine::GameObject>(game->gameObject());
    game->Infect(first);
    EXPECT_FALSE(first->food);
    for (auto& f : game->foods) f->germ = {};
    ASSERT_TRUE(input.TapWorld(first->transform()->position()));
    const Vector3 hurtAt = first->transform()->position();
    h.RunFor(0.2);
    EXPECT_NE(first->transform()->position(), hurtAt);
    EXPECT_TRUE(first->path);
    KillNow(first);
    ASSERT_TRUE(h.RunUntil([&] { return game->GetGermCount() == 0; }, 1));
    EXPECT_TRUE(h.RunUntil([&] { return game->GetGermCount() == 1; }, 0.32));
    h.RunFor(0.6);
    EXPECT_EQ(game->count, 1);
    EXPECT_EQ(game->germMax, 3) << "the cap follows the phases once a kill counts";
}

TEST_F(BreakfastGermTest, AReusedGermIsWholeOpaqueAndTappableAgain) {
    Start(true);
    Play();
    h.Step();
    Game05_700_germ* g = Walking();
    ASSERT_NE(g, nullptr);
    const Vector3 scale = g->transform()->localScale();
    KillNow(g);
    ASSERT_TRUE(h.RunUntil([&] { return !g->gameObject()->activeSelf(); }, 1));
    EXPECT_NEAR(g->transform()->localScale().x, 0, 1e-3f);
    // The end's fade leaves a germ transparent too.
    g->sk->skeleton()->color.a = 0;
    game->state = 1;  // the spawner out of the way
    Game05_700_germ* again = game->CreateGerm(g->id, true);
    ASSERT_EQ(again, g) << "the pool gives the dead germ back";
    EXPECT_EQ(game->germPool.size(), 1u);
    EXPECT_EQ(again->transform()->localScale(), scale);
    EXPECT_FLOAT_EQ(again->sk->skeleton()->color.a, 1);
    EXPECT_EQ(again->hitCount, 0);
    EXPECT_FALSE(again->dying);
    ASSERT_TRUE(h.RunUntil([&] { return !again->firstMove; }, 2));
    const int before = game->count;
    KillNow(again);
    h.RunFor(1.1);
    EXPECT_EQ(game->count, before + 1);
}

TEST_F(BreakfastGermTest, ADyingGermNeitherInfectsNorSpoilsAndItsFoodIsFreed) {
    Start(true);
    Play();
    h.Step();
    game->state = 1;  // one germ only
    Game05_700_germ* g = Walking();
    ASSERT_NE(g, nullptr);

    // Killed on its way to a food: the food is free again and the walk never arrives.
    game->Infect(g);
    ASSERT_TRUE(g->food);
    auto* food = g->food.get();
    EXPECT_EQ(food->germ.get(), g->gameObject());
    KillNow(g);
    EXPECT_TRUE(g->dying);
    EXPECT_FALSE(food->germ);
    // While it shrinks its timer and the stage's steps do nothing.
    g->infectTime = 100;
    g->InfectStep(0.1f);
    game->Infect(g);
    game->GermAttack(g);
    EXPECT_FALSE(g->food);
    h.RunFor(3);
    for (auto& f : game->foods) {
        EXPECT_FALSE(f->germ);
        EXPECT_EQ(f->sk->AnimationName(), "idle");
    }
    EXPECT_FALSE(g->tween.IsActive());
    EXPECT_FALSE(g->gameObject()->activeSelf());

    // Killed while it attacks: the attack's end never spoils the food.
    Game05_700_germ* h2 = game->CreateGerm(0, false);
    ASSERT_TRUE(h.RunUntil([&] { return !h2->firstMove; }, 2));
    game->Infect(h2);
    ASSERT_TRUE(h.RunUntil([&] { return h2->att; }, 10));
    auto* attacked = h2->food.get();
    KillNow(h2);
    h.RunFor(2);
    EXPECT_EQ(attacked->sk->AnimationName(), "idle");
    EXPECT_FALSE(attacked->germ);
    for (auto& e : this->h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastGermTest, AnAttackOnlySpoilsAFoodStillItsOwnAndAHurtAttackerAttacksAgain) {
    Start(true);
    Play();
    h.Step();
    game->state = 1;
    Game05_700_germ* g = Walking();
    ASSERT_NE(g, nullptr);
    game->Infect(g);
    ASSERT_TRUE(h.RunUntil([&] { return g->att; }, 10));
    // One tap mid-attack: pain, then the attack again with its sound; then the food spoils.
    SoundTrace::Clear();
    ASSERT_TRUE(input.TapWorld(g->transform()->position()));
    EXPECT_EQ(g->sk->AnimationName(), "pain");
    ASSERT_TRUE(h.RunUntil([&] { return g->food->sk->AnimationName() == "infected"; }, 3));
    EXPECT_TRUE(SoundTrace::Played("eat_game_bacteria_rot"));
    EXPECT_FALSE(g->att);

    // Another germ whose food was taken from it meanwhile leaves that food alone.
    Game05_700_germ* other = game->CreateGerm(1, true);
    ASSERT_TRUE(h.RunUntil([&] { return !other->firstMove; }, 2));
    game->Infect(other);
    ASSERT_TRUE(h.RunUntil([&] { return other->att; }, 10));
    auto* food = other->food.get();
    food->germ = {};
    food->SetSpoiled(false);
    h.RunFor(1.5);
    EXPECT_EQ(food->sk->AnimationName(), "idle");
}

TEST_F(BreakfastGermTest, TheHintLoopRunsOnceEveryFourSecondsAndAPressStopsIt) {
    Start(true);
    Play();
    game->state = 1;  // keep the table empty; the loop is the stage's own
    SoundTrace::Clear();
    game->SetTween();
    game->SetTween();
    h.RunFor(4.05);
    EXPECT_EQ(SoundTrace::Count("eat_game_guide"), 1) << "a second SetTween replaces the loop";
    h.RunFor(4);
    EXPECT_EQ(SoundTrace::Count("eat_game_guide"), 2);

    // While playing, a press anywhere silences it and the release starts a fresh cycle.
    game->state = 0;
    game->germMax = 0;
    SoundTrace::Clear();
    ASSERT_TRUE(input.PressWorld({0, 2.8f, 0}));
    h.RunFor(6);
    EXPECT_EQ(SoundTrace::Count("eat_game_guide"), 0);
    input.Release();
    h.RunFor(3.9);
    EXPECT_EQ(SoundTrace::Count("eat_game_guide"), 0);
    h.RunFor(0.2);
    EXPECT_EQ(SoundTrace::Count("eat_game_guide"), 1);
}

TEST_F(BreakfastGermTest, WithEveryPathInUseAGermIdlesAndTakesTheFirstThatFreesUp) {
    Start(true);
    Play();
    h.Step();
    game->state = 1;
    Game05_700_germ* g = Only();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < game->pathParent->childCount(); ++i)
        game->pathParent->GetChild(i)->gameObject()->SetActive(true);
    ASSERT_TRUE(h.RunUntil([&] { return !g->firstMove; }, 2));
    EXPECT_TRUE(g->waitingForPath);
    const Vector3 at = g->transform()->position();
    g->infectTime = 0;
    h.RunFor(1);
    EXPECT_EQ(g->transform()->position(), at);
    EXPECT_EQ(g->infectTime, 0) << "an idle germ does not count towards infection";
    engine::GameObject* freed = game->pathParent->GetChild(2)->gameObject();
    freed->SetActive(false);
    h.Step();
    EXPECT_FALSE(g->waitingForPath);
    ASSERT_TRUE(g->path);
    EXPECT_EQ(g->path->gameObject(), freed);
    h.RunFor(0.5);
    EXPECT_NE(g->transform()->position(), at);
}

TEST_F(BreakfastGermTest, ThirtyKillsFadeEveryGermAndFinishThreeSecondsLater) {
    Start(true, {0, 0, 0});
    Play();
    h.RunFor(4.1);  // five germs up
    game->count = game->countMax - 1;
    Game05_700_germ* last = Target(game);
    ASSERT_NE(last, nullptr);
    float finishedAt = -1;
    int finishes = 0;
    auto& reported = static_cast<Zaridar::GameCommon*>(game)->finish;
    reported = [&finishedAt, &finishes, next = reported] {
        finishedAt = engine::Time::time;
        ++finishes;
        if (next) next();
    };
    KillNow(last);
    ASSERT_TRUE(h.RunUntil([&] { return game->state == 5; }, 2));
    const float end = engine::Time::time;
    EXPECT_FALSE(game->finish);
    // A germ killed during the fade still counts, and ends nothing a second time.
    Game05_700_germ* late = Target(game);
    ASSERT_NE(late, nullptr);
    KillNow(late);
    h.RunFor(0.6);
    EXPECT_TRUE(SoundTrace::Played("eat_game_particle_02"));
    EXPECT_GE(SoundTrace::Count("eat_game_bacteria_die"), 3);
    EXPECT_EQ(game->GetGermCount(), 0);
    for (auto& f : game->foods) EXPECT_EQ(f->sk->AnimationName(), "idle");
    ASSERT_TRUE(h.RunUntil([&] { return finishedAt >= 0; }, 3));
    EXPECT_NEAR(finishedAt - end, 3, 0.05);
    EXPECT_EQ(game->count, game->countMax + 1);
    h.RunFor(1);
    EXPECT_EQ(finishes, 1);
}

// The whole breakfast from the hub's tap on its slot to the reward, for one menu.
class BreakfastFromTheHubTest : public BreakfastTest {
protected:
    void PlayFromTheHub(const std::array<int, 5>& menu) {
        AnalyticsManager::Instance()->Init();
        hubplay::StoreRound({4, 3, 2, 1, 0});
        auto hub = [] { return hubplay::Hub(); };
        h.LoadScene(Zaridar::kHubScene);
        ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
        // Slot 0 shows character 0 with the breakfast.
        ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(0)->position() + Vector3{0, 1.2f, 0}));
        ASSERT_TRUE(h.RunUntil(
            [&] { return Scene() == Zaridar::kBreakfastScene && engine::GameObject::Find("StageManager"); }, 10));
        Watch();
        choice = menu;
        PlayTo(-1);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Visits(kGermGame));
        EXPECT_EQ(Visits(Zaridar::Breakfast::kToast), menu[2] == 1);
        EXPECT_EQ(Visits(Zaridar::Breakfast::kKnifeWork), menu[1] == 1);
        ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 30));
        ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 60));
        EXPECT_EQ(hub()->gameClear[0], 1) << "the breakfast counts as cleared";
        // The reward: a sticker owned from now on, or the adult's praise when none is left.
        if (const int sticker = hub()->getStickerId; sticker >= 0) {
            EXPECT_TRUE(hub()->stickerManager->IsOwn(sticker));
        } else
            EXPECT_TRUE(h.HasLogContaining("con_1_0_praise"));
        EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_Tavi_Breakfast_minigame"), 1);
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
};

TEST_F(BreakfastFromTheHubTest, ThePanAndToastBreakfastWithMilkEndsInTheReward) { PlayFromTheHub({0, 0, 1, 0, 1}); }

TEST_F(BreakfastFromTheHubTest, TheKnifeAndFriedRiceBreakfastWithJuiceEndsInTheReward) {
    PlayFromTheHub({1, 1, 0, 1, 0});
}

}  // namespace
}  // namespace breakfast_test
