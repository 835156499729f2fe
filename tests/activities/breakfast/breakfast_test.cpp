// The breakfast chain: the menu's courses and choice, the meat and the oven, the jumps of every
// branch pair through the placeholder stages, the pause between parts, and a whole run from the
// hub and back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"
#include "tests/game/hub/hub_play.h"

#include "activities/breakfast/breakfast_common.h"
#include "activities/breakfast/breakfast_scene.h"
#include "activities/breakfast/game05_000.h"
#include "activities/breakfast/game05_100.h"
#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_placeholder.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/analytics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_trace.h"
#include "services/analytics/analytics_manager.h"

namespace {

using breakfast_test::BreakfastTest;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::GameData;

// One branch pair a test, so that each full chain has the test time to itself.
struct BranchPair {
    // Both are 0 or 1 and go into entries 1 and 2 of the menu's choice; visits lists the expected
    // stages in ascending order.
    int vegetable, staple;
    std::vector<int> visits;
};
class BreakfastBranchPairTest : public BreakfastTest, public ::testing::WithParamInterface<BranchPair> {};

// The last two choices go in as 0 and 1, unequal on purpose, so that the swap is visible as 1 and
// 0 once the table stage is reached.
TEST_P(BreakfastBranchPairTest, RunsItsStagesAndTheTableSeesTheLastTwoChoicesSwapped) {
    const BranchPair& c = GetParam();
    Load();
    // The menu's choice, then the chain from the meat on.
    SkipMenu({1, c.vegetable, c.staple, 0, 1});
    PlayTo(Zaridar::Breakfast::kTable);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GameData::Instance()->stage05Select[3], 1);
    EXPECT_EQ(GameData::Instance()->stage05Select[4], 0);
    // Carries on from the table. The record of played stages is kept between the two calls, so no
    // earlier stage is played again.
    PlayTo(-1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 12));
    EXPECT_EQ(Visited(), c.visits);
}

// Vegetable 0 takes stages 3 to 5 and vegetable 1 takes 6 to 15; staple 1 takes 16 to 20 and
// staple 0 takes 21 to 23. Stages 1, 2 and 24 to 28 belong to every pair.
INSTANTIATE_TEST_SUITE_P(EveryPair, BreakfastBranchPairTest,
                         ::testing::Values(BranchPair{0, 1, BreakfastTest::Range({{1, 5}, {16, 20}, {24, 28}})},
                                           BranchPair{1, 0, BreakfastTest::Range({{1, 2}, {6, 15}, {21, 28}})},
                                           BranchPair{0, 0, BreakfastTest::Range({{1, 5}, {21, 28}})},
                                           BranchPair{1, 1, BreakfastTest::Range({{1, 2}, {6, 20}, {24, 28}})}),
                         [](const ::testing::TestParamInfo<BranchPair>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; the first pair becomes Vegetable0Staple1.
                             return fmt::format("Vegetable{}Staple{}", info.param.vegetable, info.param.staple);
                         });

TEST_F(BreakfastTest, TheBranchStagesVisitedFollowTheChoice) {
    // Both runs share one test, so the second Load also shows that a new run starts clean after a
    // finished one.
    for (auto [vegetable, staple] : {std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(vegetable);
        Load();
        SkipMenu({0, vegetable, staple, 1, 0});
        PlayTo(-1);
        if (HasFatalFailure()) return;
        const auto want = vegetable == 0 ? Range({{1, 5}, {16, 20}, {24, 28}}) : Range({{1, 2}, {6, 15}, {21, 28}});
        EXPECT_EQ(Visited(), want);
    }
}

TEST_F(BreakfastTest, TheMenuKeepsTheFoodThatLandsAndSendsMissesHome) {
    Load();
    ASSERT_TRUE(h.RunUntil([&] { return Menu()->armed(); }, 8));
    // The first hint beat comes 4 s after arming.
    SoundTrace::Clear();
    // The two waits bracket the 4 s: no hint by 3.9 s, exactly one by 4.1 s.
    h.RunFor(3.9);
    EXPECT_EQ(SoundTrace::Count("eat_1_food_guide"), 0);
    h.RunFor(0.2);
    EXPECT_EQ(SoundTrace::Count("eat_1_food_guide"), 1);

    // Food 0 dropped outside slides home in 0.3 s; food 1 into the basket is the choice.
    const Vector3 home = Food(0, 0)->position();
    ASSERT_TRUE(input.DragWorld(home, home + Vector3{0, 1.5f, 0}, 10));
    EXPECT_EQ(GameData::Instance()->stage05Select[0], 0);
    h.RunFor(0.35);
    EXPECT_NEAR((Food(0, 0)->position() - home).magnitude(), 0, 1e-3f);
    // Held, the hint is silent.
    SoundTrace::Clear();
    ASSERT_TRUE(input.PressWorld(Food(0, 1)->position()));
    // Longer than the 4 s hint delay, so a hint that kept running during the hold would be heard.
    h.RunFor(5);
    EXPECT_EQ(SoundTrace::Count("eat_1_food_guide"), 0);
    // The food's position is read again at each step, so the steps are uneven once it follows the
    // pointer. At i = 10 the basket's weight is 1 and the food's is 0, so the path still ends in
    // the basket.
    for (int i = 1; i <= 10; ++i) input.MoveWorld(Food(0, 1)->position() * (1 - 0.1f * i) + Basket() * (0.1f * i));
    input.Release();
    h.RunFor(0.6);
    EXPECT_EQ(GameData::Instance()->stage05Select[0], 1);
    EXPECT_EQ(Food(0, 1)->parent(), Menu()->trayPos[0].get());
    EXPECT_EQ(Menu()->index, 1);

    Choose(1, 0);
    Choose(2, 1);
    // Course 3: a miss arcs home through a point 3.82 above it.
    ASSERT_TRUE(h.RunUntil([&] { return Menu()->index == 3 && Menu()->objets[6]->enabled(); }, 8));
    h.RunFor(0.1);
    Transform* drink = Food(3, 0);
    const Vector3 drinkHome = drink->parent()->position();
    ASSERT_TRUE(input.DragWorld(drink->position(), drinkHome + Vector3{1.5f, -0.5f, 0}, 10));
    float highest = -100;
    // The height is sampled each frame, since the top of the arc is over before the food is home.
    // 20 frames of 1/60 s are 0.33 s.
    for (int i = 0; i < 20; ++i) {
        h.Step();
        highest = std::max(highest, drink->position().y);
    }
    // The food was let go 0.5 below its home, so a straight slide would never rise above it. One
    // unit is enough to prove the arc without depending on which frames hit its peak.
    EXPECT_GT(highest, drinkHome.y + 1.0f);
    EXPECT_NEAR((drink->position() - drinkHome).magnitude(), 0, 1e-3f);
    Choose(3, 1);
    Choose(4, 0);
    // The fifth landing: the swap and the end come 1 s plus the 0.8 s fade later.
    auto* back = Menu()->changeBackground[1].get();
    // Choose has already waited 0.6 s after the release, so these waits count from about the
    // landing: 1.7 s falls before the 1.8 s mark and 1.9 s after it.
    h.RunFor(1.7);
    EXPECT_FALSE(back->activeSelf());
    h.RunFor(0.2);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(Menu()->tray->gameObject()->activeSelf());
    // The menu stores the choices in course order. The last two are still 1 and 0 as chosen,
    // because their swap belongs to the later chain.
    EXPECT_EQ(GameData::Instance()->stage05Select, (std::array<int, 5>{1, 0, 1, 1, 0}));
}

TEST_F(BreakfastTest, TheOvenBrownsOnlyTheChosenMeatOnOnePressAndJumpsAfterTheDoorOpens) {
    Load();
    // Meat 1 must be the one shown and browned, and vegetable 1 must send the oven's jump to stage
    // 6 and not to stage 3.
    SkipMenu({1, 1, 0, 0, 0});
    auto* meat = Stage<Zaridar::Game05_100>(1);
    EXPECT_FALSE(meat->objets[0]->activeSelf());
    EXPECT_TRUE(meat->objets[1]->activeSelf());
    // A miss closes the door again.
    ASSERT_TRUE(h.RunUntil([&] { return meat->input->enabled(); }, 2));
    const Vector3 m = meat->input->transform()->position();
    ASSERT_TRUE(input.DragWorld(m, m + Vector3{1, 2, 0}, 8));
    EXPECT_TRUE(SoundTrace::Played("eat_2_oven_open"));
    EXPECT_TRUE(SoundTrace::Played("eat_2_meat_put"));
    // Lets the missed meat return and the door close before PlayOven tries again.
    h.RunFor(0.5);
    PlayOven();
    if (HasFatalFailure()) return;
    auto* oven = Stage<Zaridar::Game05_101>(2);
    h.Step();
    ASSERT_TRUE(input.TapWorld(oven->input->transform()->position()));  // a second press does nothing
    h.Step();
    EXPECT_EQ(SoundTrace::Count("eat_2_oven"), 1);
    // Gives the alpha of the browned sprite over meat v, which is child 1 of that meat's object.
    auto alpha = [&](int v) {
        return oven->meet->GetChild(v)->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a;
    };
    // Looks partway through the browning: the chosen meat is already tinted and the other must
    // still be at exactly 0. The further 2.05 s brings the total to just over 4 s, when the
    // browning is complete and the door opens.
    h.RunFor(2);
    EXPECT_GT(alpha(1), 0.2f);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    h.RunFor(2.05);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_EQ(oven->ovenDoor->AnimationName(), "open");
    // 2 s after the door opens the fade starts; the jump comes at its peak 0.8 s later.
    h.RunFor(2.6);
    EXPECT_FALSE(Visits(6));
    h.RunFor(0.3);
    EXPECT_TRUE(Visits(6));
    EXPECT_FALSE(Visits(3));
    EXPECT_TRUE(oven->vegetable[1]->activeSelf());
    EXPECT_FALSE(oven->gameObject()->activeSelf());
}

TEST_F(BreakfastTest, ThePauseBetweenPartsIsSilentForOneSecondAndStopsWhatWasPlaying) {
    Load();
    h.RunFor(0.5);
    auto* sm = Morvo::Module::Sound::SoundManager::Instance();
    // The narration has to be playing beforehand, or its absence after the pause begins would
    // prove nothing.
    ASSERT_NE(sm->GetNarrationByKey("narr_wonly_60"), nullptr);
    bool after = false;
    // The callback holds a reference to the local variable after, so the test has to run past the
    // end of the pause before it returns.
    Zaridar::Breakfast::PauseBetweenParts([&] { after = true; });
    // The volume drops within the call itself, before any frame runs. The narration is checked one
    // frame later.
    EXPECT_EQ(engine::AudioListener::volume, 0);
    h.Step();
    EXPECT_EQ(sm->GetNarrationByKey("narr_wonly_60"), nullptr);
    // With the single step before it this makes about 0.97 s, still inside the pause; the next 0.1
    // s goes past the full second.
    h.RunFor(0.95);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(after);
    h.RunFor(0.1);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_TRUE(after);
}

TEST_F(BreakfastTest, WithoutAnAnalyticsClientTheSessionEventDoesNothing) {
    // Both settings are changed before Load, so the scene starts without a client. Reaching the
    // armed menu with no error logged is the whole expectation.
    engine::analytics::Client::sink = nullptr;
    engine::Application::persistentDataPath.clear();
    Load();
    ASSERT_TRUE(h.RunUntil([&] { return Menu()->armed(); }, 8));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastTest, AWholeRunFromTheHubThroughTheChainAndBack) {
    AnalyticsManager::Instance()->Init();
    // Slot i gets activity 4 - i, so the breakfast lies in slot 0 and the tap below goes to child
    // 0.
    hubplay::StoreRound({4, 3, 2, 1, 0});
    auto hub = [] { return hubplay::Hub(); };
    SoundTrace::Enable();
    h.LoadScene(Zaridar::kHubScene);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // Slot 0 shows character 0 with activity 4, the breakfast.
    ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(0)->position() + Vector3{0, 1.2f, 0}));
    // Waits for the breakfast scene and its manager, because PlayTo(-1) ends as soon as another
    // scene is active and would return at once if called from the hub.
    ASSERT_TRUE(h.RunUntil(
        [&] { return Scene() == Zaridar::kBreakfastScene && engine::GameObject::Find("StageManager"); }, 10));
    Watch();
    // Set after loading and before PlayTo, whose menu player reads it. Here the menu is really
    // played, unlike in the runs that use SkipMenu.
    choice = {0, 1, 0, 1, 1};
    PlayTo(-1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 30));
    // Exactly one event for the whole run, so a session start sent again by a later stage would
    // fail here.
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_Tavi_Breakfast_interaction"), 1);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
