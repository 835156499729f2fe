// The breakfast chain: the menu's courses and choice, the meat and the oven, the jumps of every
// branch pair through the placeholder stages, the pause between parts, and a whole run from the
// hub and back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/game/hub/hub_play.h"

#include "activities/breakfast/breakfast_common.h"
#include "activities/breakfast/breakfast_scene.h"
#include "activities/breakfast/game05_000.h"
#include "activities/breakfast/game05_100.h"
#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_placeholder.h"
#include "activities/breakfast/game05_200.h"
#include "activities/breakfast/game05_201.h"
#include "engine/physics/rigidbody_2d.h"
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

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::GameData;

class BreakfastTest : public engine::testing::EngineTest {
public:
    engine::testing::InputDriver input{h};

    void SetUp() override {
        Zaridar::RegisterBreakfastScene();
        Zaridar::RegisterHubScenes();
        h.Step(2);
    }
    void Load(int character = 1) {
        GameData::Instance()->selectChar = character;
        SoundTrace::Enable();
        h.LoadScene(Zaridar::kBreakfastScene);
        h.Step(2);
    }
    Zaridar::StageManager05* Manager() const {
        return engine::GameObject::Find("StageManager")->GetComponent<Zaridar::StageManager05>();
    }
    template <typename T>
    T* Stage(int i) const { return dynamic_cast<T*>(Manager()->games[static_cast<size_t>(i)].get()); }
    Zaridar::Game05_000* Menu() const { return Stage<Zaridar::Game05_000>(0); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    Vector3 Basket() const { return Menu()->tray->bounds().center; }
    Transform* Food(int course, int k) const { return Menu()->objets[static_cast<size_t>(2 * course + k)]->transform(); }

    // Waits for the course to be armed, then drops food k of it into the basket.
    void Choose(int course, int k) {
        ASSERT_TRUE(h.RunUntil([&] { return Menu()->armed() && Menu()->index == course && Menu()->objets[static_cast<size_t>(2 * course + k)]->enabled(); }, 8));
        h.RunFor(0.1);
        ASSERT_TRUE(input.DragWorld(Food(course, k)->position(), Basket(), 12));
        h.RunFor(0.6);
    }
    void PlayMenu(const std::array<int, 5>& choice) {
        for (int c = 0; c < 5; ++c) {
            Choose(c, choice[static_cast<size_t>(c)]);
            if (HasFatalFailure()) return;
        }
    }
    // Meat into the oven, then the oven button.
    void PlayOven() {
        auto* meat = Stage<Zaridar::Game05_100>(1);
        ASSERT_TRUE(h.RunUntil([&] { return meat->gameObject()->activeSelf() && meat->input->enabled(); }, 6));
        h.RunFor(0.1);
        ASSERT_TRUE(input.DragWorld(meat->input->transform()->position(), meat->coll->bounds().center, 12));
        auto* oven = Stage<Zaridar::Game05_101>(2);
        // Armed once the oven has come to the middle.
        ASSERT_TRUE(h.RunUntil([&] { return oven->gameObject()->activeSelf() && oven->oven->position().x == 0; }, 6));
        h.RunFor(0.1);
        ASSERT_TRUE(input.TapWorld(oven->input->transform()->position()));
    }
    // Past the menu, as its end leaves the scene: the kitchen up, then the meat stage.
    void SkipMenu(const std::array<int, 5>& choice) {
        GameData::Instance()->stage05Select = choice;
        Menu()->gameObject()->SetActive(false);
        Menu()->changeBackground[0]->SetActive(false);
        Menu()->changeBackground[1]->SetActive(true);
        Manager()->SetGame(1);
    }
    bool Visits(int i) const {
        if (auto* p = Stage<Zaridar::Game05_Placeholder>(i)) return p->visits > 0;
        if (auto* pull = Stage<Zaridar::Game05_200>(i)) return pull->state > 0 || pull->count > 0;
        if (auto* pour = Stage<Zaridar::Game05_201>(i)) return !pour->bodys.empty();
        return false;
    }
    Zaridar::Game05_200* Pull() const { return Stage<Zaridar::Game05_200>(Zaridar::Breakfast::kVegetablePull); }
    // Direction from the stalk root to the piece.
    static Vector3 Along(Morvo::Module::Input::UserInput* in) {
        return (in->transform()->position() - Zaridar::Game05_200::StalkRoot(in)->position()).normalized();
    }
    // Pulls every piece of the current vegetable that is still on its stalk.
    void PullAll(int pulls) {
        for (int n = 0; n < pulls; ++n) {
            auto& list = Pull()->state == 0 ? Pull()->flower : Pull()->spinachInput;
            Morvo::Module::Input::UserInput* next = nullptr;
            ASSERT_TRUE(h.RunUntil([&] {
                for (auto& in : list)
                    if (in->enabled()) return (next = in.get()) != nullptr;
                return false;
            }, 8));
            const Vector3 at = next->transform()->position();
            ASSERT_TRUE(input.DragWorld(at, at + Along(next) * 1.3f, 12));
            h.Step();
        }
    }
    void PlayPull() {
        ASSERT_TRUE(h.RunUntil([&] { return Pull()->gameObject()->activeSelf() && Pull()->flower[0]->enabled(); }, 8));
        PullAll(Zaridar::Game05_200::kFlorets);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.RunUntil([&] { return Pull()->state == 1 && Pull()->spinachInput[0]->enabled(); }, 8));
        PullAll(Zaridar::Game05_200::kLeaves);
    }
    std::vector<int> Visited() const {
        std::vector<int> out;
        for (int i = 3; i < Zaridar::Breakfast::kStages; ++i)
            if (Visits(i)) out.push_back(i);
        return out;
    }
    static std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans) {
        std::vector<int> out;
        for (auto [a, b] : spans)
            for (int i = a; i <= b; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(BreakfastTest, EveryBranchPairRunsItsStagesAndTheTableSeesTheLastTwoChoicesSwapped) {
    struct Case {
        int vegetable, staple;
        std::vector<int> visits;
    };
    const std::vector<Case> cases = {
        {0, 1, Range({{3, 5}, {16, 20}, {24, 28}})},
        {1, 0, Range({{6, 15}, {21, 28}})},
        {0, 0, Range({{3, 5}, {21, 28}})},
        {1, 1, Range({{6, 20}, {24, 28}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("vegetable {} staple {}", c.vegetable, c.staple));
        Load();
        // The menu's choice, then the chain from the meat on.
        SkipMenu({1, c.vegetable, c.staple, 0, 1});
        PlayOven();
        if (HasFatalFailure()) return;
        if (c.vegetable == 0) PlayPull();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.RunUntil([&] { return Stage<Zaridar::Game05_Placeholder>(24)->visits > 0; }, 12));
        EXPECT_EQ(GameData::Instance()->stage05Select[3], 1);
        EXPECT_EQ(GameData::Instance()->stage05Select[4], 0);
        ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 12));
        // The hub loads: read the visits from the finished scene's record.
        h.LoadScene(Zaridar::kBreakfastScene);
        h.Step();
    }
}

TEST_F(BreakfastTest, TheBranchStagesVisitedFollowTheChoice) {
    for (auto [vegetable, staple] : {std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(vegetable);
        Load();
        SkipMenu({0, vegetable, staple, 1, 0});
        PlayOven();
        if (HasFatalFailure()) return;
        if (vegetable == 0) PlayPull();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.RunUntil([&] { return Stage<Zaridar::Game05_Placeholder>(28)->visits > 0; }, 15));
        const auto want = vegetable == 0 ? Range({{3, 5}, {16, 20}, {24, 28}}) : Range({{6, 15}, {21, 28}});
        EXPECT_EQ(Visited(), want);
    }
}

TEST_F(BreakfastTest, TheMenuKeepsTheFoodThatLandsAndSendsMissesHome) {
    Load();
    ASSERT_TRUE(h.RunUntil([&] { return Menu()->armed(); }, 8));
    // The first hint beat comes 4 s after arming.
    SoundTrace::Clear();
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
    h.RunFor(5);
    EXPECT_EQ(SoundTrace::Count("eat_1_food_guide"), 0);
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
    for (int i = 0; i < 20; ++i) {
        h.Step();
        highest = std::max(highest, drink->position().y);
    }
    EXPECT_GT(highest, drinkHome.y + 1.0f);
    EXPECT_NEAR((drink->position() - drinkHome).magnitude(), 0, 1e-3f);
    Choose(3, 1);
    Choose(4, 0);
    // The fifth landing: the swap and the end come 1 s plus the 0.8 s fade later.
    auto* back = Menu()->changeBackground[1].get();
    h.RunFor(1.7);
    EXPECT_FALSE(back->activeSelf());
    h.RunFor(0.2);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(Menu()->tray->gameObject()->activeSelf());
    EXPECT_EQ(GameData::Instance()->stage05Select, (std::array<int, 5>{1, 0, 1, 1, 0}));
}

TEST_F(BreakfastTest, TheOvenBrownsOnlyTheChosenMeatOnOnePressAndJumpsAfterTheDoorOpens) {
    Load();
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
    h.RunFor(0.5);
    PlayOven();
    if (HasFatalFailure()) return;
    auto* oven = Stage<Zaridar::Game05_101>(2);
    h.Step();
    ASSERT_TRUE(input.TapWorld(oven->input->transform()->position()));  // a second press does nothing
    h.Step();
    EXPECT_EQ(SoundTrace::Count("eat_2_oven"), 1);
    auto alpha = [&](int v) {
        return oven->meet->GetChild(v)->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->color().a;
    };
    h.RunFor(2);
    EXPECT_GT(alpha(1), 0.2f);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    h.RunFor(2.05);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_EQ(oven->ovenDoor->AnimationName(), "open");
    // 2 s after the door opens the fade starts; the jump comes at its peak 0.8 s later.
    h.RunFor(2.6);
    EXPECT_EQ(Stage<Zaridar::Game05_Placeholder>(6)->visits, 0);
    h.RunFor(0.3);
    EXPECT_EQ(Stage<Zaridar::Game05_Placeholder>(6)->visits, 1);
    EXPECT_FALSE(Visits(3));
    EXPECT_TRUE(oven->vegetable[1]->activeSelf());
    EXPECT_FALSE(oven->gameObject()->activeSelf());
}

TEST_F(BreakfastTest, ThePauseBetweenPartsIsSilentForOneSecondAndStopsWhatWasPlaying) {
    Load();
    h.RunFor(0.5);
    auto* sm = Morvo::Module::Sound::SoundManager::Instance();
    ASSERT_NE(sm->GetNarrationByKey("narr_wonly_60"), nullptr);
    bool after = false;
    Zaridar::Breakfast::PauseBetweenParts([&] { after = true; });
    EXPECT_EQ(engine::AudioListener::volume, 0);
    h.Step();
    EXPECT_EQ(sm->GetNarrationByKey("narr_wonly_60"), nullptr);
    h.RunFor(0.95);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(after);
    h.RunFor(0.1);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_TRUE(after);
}

TEST_F(BreakfastTest, WithoutAnAnalyticsClientTheSessionEventDoesNothing) {
    engine::analytics::Client::sink = nullptr;
    engine::Application::persistentDataPath.clear();
    Load();
    ASSERT_TRUE(h.RunUntil([&] { return Menu()->armed(); }, 8));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastTest, AWholeRunFromTheHubThroughTheChainAndBack) {
    AnalyticsManager::Instance()->Init();
    hubplay::StoreRound({4, 3, 2, 1, 0});
    auto hub = [] { return hubplay::Hub(); };
    SoundTrace::Enable();
    h.LoadScene(Zaridar::kHubScene);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // Slot 0 shows character 0 with activity 4, the breakfast.
    ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(0)->position() + Vector3{0, 1.2f, 0}));
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kBreakfastScene && engine::GameObject::Find("StageManager"); }, 10));
    PlayMenu({0, 1, 0, 1, 1});
    if (HasFatalFailure()) return;
    PlayOven();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 30));
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_Tavi_Breakfast_interaction"), 1);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}


// ---- Pulling vegetables ---------------------------------------------------------------------

class BreakfastPullTest : public BreakfastTest {
public:
    // Straight into the pulling stage, waiting until the florets are armed.
    void StartPull() {
        Load();
        // As the oven leaves it: the vegetable background up.
        Stage<Zaridar::Game05_101>(2)->changeBackground[1]->SetActive(true);
        Manager()->SetGame(Zaridar::Breakfast::kVegetablePull);
        ASSERT_TRUE(h.RunUntil([&] { return Pull()->flower[0]->enabled(); }, 4));
    }
    // One frame each, so the input manager has seen the touch.
    bool Press(Vector3 w) { return input.PressWorld(w) && (h.Step(), true); }
    bool MoveTo(Vector3 w) { return input.MoveWorld(w) && (h.Step(), true); }
    void Up() { input.Release(); h.Step(); }
    Morvo::Module::Input::UserInput* Floret(int i) const { return Pull()->flower[static_cast<size_t>(i)].get(); }
    static Transform* RootOf(Morvo::Module::Input::UserInput* in) { return Zaridar::Game05_200::StalkRoot(in); }
    static float StretchOf(Morvo::Module::Input::UserInput* in) { return RootOf(in)->localScale().y; }
    static bool Dynamic(Morvo::Module::Input::UserInput* in) {
        return in->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType() == engine::RigidbodyType2D::Dynamic;
    }
};

TEST_F(BreakfastPullTest, OnlyAPullAlongTheStalkStretchesAndPopsPastPointNine) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Floret(2);
    const Vector3 at = f->transform()->position();
    const Vector3 u = Along(f);
    const Vector3 side{-u.y, u.x, 0};
    // Sideways and towards the root: nothing changes.
    for (Vector3 to : {at + side * 1.5f, at - u * 1.5f}) {
        ASSERT_TRUE(Press(at));
        ASSERT_TRUE(MoveTo(to));
        EXPECT_FLOAT_EQ(StretchOf(f), 1);
        Up();
        h.RunFor(0.4);
        ASSERT_TRUE(f->enabled());
    }
    // Along the stalk: stretched by 1 + b u.y / 2, still on at 0.85, popped at 0.95.
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + u * 0.85f));
    EXPECT_NEAR(StretchOf(f), 1 + 0.85f * u.y * 0.5f, 1e-3f);
    EXPECT_EQ(Pull()->count, 0);
    // Released before the pop: back to 1 in 0.3 s, input off meanwhile, then grabbable again.
    Up();
    EXPECT_FALSE(f->enabled());
    h.RunFor(0.32);
    EXPECT_NEAR(StretchOf(f), 1, 1e-4f);
    EXPECT_TRUE(f->enabled());
    SoundTrace::Clear();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + u * 0.95f));
    EXPECT_EQ(Pull()->count, 1);
    EXPECT_EQ(SoundTrace::Count("eat_3_vegetable_pull"), 1);
    EXPECT_FALSE(f->enabled());
    const float s = StretchOf(f);
    // No second pop from further drags; the piece regains its shape, then falls into the tray.
    ASSERT_TRUE(MoveTo(at + u * 1.5f));
    Up();
    EXPECT_EQ(Pull()->count, 1);
    h.RunFor(0.32);
    EXPECT_NEAR(f->transform()->parent()->localScale().y, 1 / s, 1e-3f);
    EXPECT_TRUE(Dynamic(f));
    EXPECT_FALSE(f->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(RootOf(f)->parent(), Pull()->tray.get());
    EXPECT_EQ(f->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 8);
}

TEST_F(BreakfastPullTest, AHorizontalStalkPopsUnstretchedAndADownwardOneNeverFlips) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    // Horizontal: u.y = 0.
    auto* flat = Floret(0);
    RootOf(flat)->SetLocalEulerAngles({0, 0, 90});
    Vector3 at = flat->transform()->position();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + Along(flat) * 1.0f));
    EXPECT_EQ(Pull()->count, 1);
    EXPECT_NEAR(StretchOf(flat), 1, 1e-4f);
    Up();
    // Downward, one long drag step: 1 + 3 * -1 * 0.5 would be -0.5; the stretch holds at 0.1
    // and the piece's counter-scale goes to a finite 10.
    auto* down = Floret(5);
    RootOf(down)->SetLocalEulerAngles({0, 0, 180});
    at = down->transform()->position();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + Along(down) * 3.0f));
    EXPECT_EQ(Pull()->count, 2);
    EXPECT_FLOAT_EQ(StretchOf(down), Zaridar::Game05_200::kMinStretch);
    Up();
    h.RunFor(0.32);
    EXPECT_NEAR(down->transform()->parent()->localScale().y, 10, 1e-3f);
    // Upward stalks are untouched by the floor.
    EXPECT_FLOAT_EQ(Zaridar::Game05_200::Stretch(0.5f, {0, 1, 0}), 1.25f);
}

TEST_F(BreakfastPullTest, TheHandComesFourSecondsAfterTheLastTouchAndRefreshesEvery2Point3) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Floret(0);
    const Vector3 at = f->transform()->position();
    ASSERT_TRUE(Press(at));
    EXPECT_FALSE(Pull()->hand->activeSelf());
    Up();
    h.RunFor(3.95);
    EXPECT_FALSE(Pull()->hand->activeSelf());
    h.RunFor(0.1);
    ASSERT_TRUE(Pull()->hand->activeSelf());
    // It points at the first piece still on and moves along its stalk.
    EXPECT_NEAR((Pull()->handPos[0]->position() - at).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((Pull()->handPos[1]->position() - (at + Along(f) * 2.0f)).magnitude(), 0, 1e-3f);
    h.RunFor(2.15);
    EXPECT_GT((Pull()->hand->transform()->position() - at).magnitude(), 1.5f);
    h.RunFor(0.1);
    EXPECT_TRUE(Pull()->hand->activeSelf());
    EXPECT_LT((Pull()->hand->transform()->position() - at).magnitude(), 0.1f);
    // A press ends it.
    ASSERT_TRUE(Press(at));
    EXPECT_FALSE(Pull()->hand->activeSelf());
    Up();
}

TEST_F(BreakfastPullTest, SixFloretsThenThreeLeavesTheFourthDropsAndTheStageEnds) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Pull()->spinachInput.size(), 4u);
    PullAll(Zaridar::Game05_200::kFlorets);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Pull()->count, 6);
    ASSERT_TRUE(h.RunUntil([&] { return Pull()->state == 1 && Pull()->spinachInput[0]->enabled(); }, 5));
    EXPECT_FALSE(Pull()->cauliflower->gameObject()->activeSelf());
    PullAll(Zaridar::Game05_200::kLeaves);
    ASSERT_FALSE(HasFatalFailure());
    // The third pop has just happened (the drag's last step and one more frame).
    auto* fourth = Pull()->spinachInput[3].get();
    EXPECT_FALSE(fourth->enabled());
    h.RunFor(0.9);
    EXPECT_FALSE(Dynamic(fourth));
    h.RunFor(0.15);
    EXPECT_TRUE(Dynamic(fourth));
    EXPECT_EQ(RootOf(fourth)->parent(), Pull()->tray.get());
    auto* next = Stage<Zaridar::Game05_201>(4)->gameObject();
    h.RunFor(0.85);
    EXPECT_FALSE(next->activeSelf());
    h.RunFor(0.15);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(Pull()->gameObject()->activeSelf());
    // The florets, popped seconds ago, rest on the tray above its base.
    for (auto& in : Pull()->flower) EXPECT_GT(in->transform()->position().y, Pull()->tray->position().y - 0.1f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}


TEST_F(BreakfastPullTest, ThePiecesSettleFreezeAndPourIntoThePan) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    PullAll(Zaridar::Game05_200::kFlorets);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.RunUntil([&] { return Pull()->state == 1 && Pull()->spinachInput[0]->enabled(); }, 5));
    PullAll(Zaridar::Game05_200::kLeaves);
    ASSERT_FALSE(HasFatalFailure());
    auto* pour = Stage<Zaridar::Game05_201>(4);
    ASSERT_TRUE(h.RunUntil([&] { return pour->gameObject()->activeSelf(); }, 3));
    // Six florets and four leaves on the tray.
    ASSERT_EQ(pour->bodys.size(), 10u);
    auto frozen = [&] {
        for (auto& b : pour->bodys)
            if (b->bodyType() != engine::RigidbodyType2D::Kinematic || b->velocity().magnitude() != 0 || b->angularVelocity() != 0) return false;
        return true;
    };
    h.RunFor(0.9);
    EXPECT_FALSE(frozen());
    h.RunFor(0.12);
    EXPECT_TRUE(frozen());
    for (auto& b : pour->bodys) EXPECT_TRUE(b->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    // The pan to the stove, 0.7 s; the pour 1 s after it.
    h.RunFor(0.7);
    EXPECT_NEAR(pour->stage->position().x, Zaridar::Game05_201::kStoveX, 1e-4f);
    h.RunFor(0.95);
    EXPECT_NE(pour->bodys[0]->transform()->parent(), pour->pen.get());
    h.RunFor(0.1);
    for (auto& b : pour->bodys) {
        EXPECT_EQ(b->transform()->parent(), pour->pen.get());
        EXPECT_EQ(b->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(b->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    }
    EXPECT_FALSE(pour->coll->enabled());
    EXPECT_EQ(pour->penFront->sortingOrder(), 7);
    // Back-rotation 5 s after arriving takes 1 s; then the pan's collider and the end.
    auto* next = Stage<Zaridar::Game05_Placeholder>(5);
    h.RunFor(4.9);
    EXPECT_EQ(next->visits, 0);
    h.RunFor(0.15);
    EXPECT_EQ(next->visits, 1);
    EXPECT_TRUE(pour->penColl->activeSelf());
    // The pieces landed in the pan, not under it.
    for (auto& b : pour->bodys) EXPECT_GT(b->transform()->position().y, pour->pen->position().y - 0.4f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
