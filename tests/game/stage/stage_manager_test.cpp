// The stage flow of an activity scene: set-up, stages in order, jumps, the end and the move
// back to the hub, driven headless.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "services/analytics/analytics_manager.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Morvo::Module::Input::UserInput;
using namespace Zaridar;

constexpr const char* kActivity = "StageTestActivity";
constexpr const char* kHub = "StageTestHub";

// Notes what a stage can see while its GameStart runs, because the manager wires it up in steps
// and the state afterwards looks different. A test can hook further work into the same moment
// through onStart.
class RecordingStage : public GameCommon {
public:
    int starts = 0;
    // This flag and the next start as true, the opposite of what is expected, so a GameStart that
    // never ran cannot pass for a correct one. activeAtStart starts as false for the same reason.
    bool managerAtStart = true;
    bool finishAtStart = true;
    bool activeAtStart = false;
    std::function<void(RecordingStage*)> onStart;
    void GameStart() override {
        GameCommon::GameStart();
        ++starts;
        managerAtStart = static_cast<bool>(stageManager);
        finishAtStart = static_cast<bool>(finish);
        activeAtStart = gameObject()->activeInHierarchy();
        if (onStart) onStart(this);
    }
};

// A test calls Load to build an activity scene from a manager and recording stages, then plays the
// stages' part by calling Finish on them. The members are Refs because the objects belong to the
// scene and go away when the manager moves back to the hub.
class StageManagerTest : public engine::testing::EngineTest {
protected:
    std::vector<Ref<RecordingStage>> stages;
    Ref<StageManager> manager;
    Ref<CharacterManager> chars;

    void SetUp() override {
        GameData* d = GameData::Instance();
        // The end of an activity moves to the scene named here, so this leads to the marker scene
        // instead of the real hub.
        d->contentSelectScene = kHub;
        // Activity 4 is the one whose play-time lines carry the name Breakfast in the checks
        // below.
        d->selectGame = 4;
        engine::SceneManager::RegisterScene(kHub, [](engine::Scene&) { GameObject::Create("HubMarker"); });
        auto* a = AnalyticsManager::Instance();
        a->Init();
        ASSERT_TRUE(h.RunUntil([a] { return a->available(); }, 1.0));
    }

    // Builds the activity scene with n stages under a manager of type M and loads it.
    template <typename M>
    M* Load(int n, std::function<void(M*)> wire = {}) {
        // The builder refers to this local and to wire by reference, so it may run only while Load
        // is on the stack. Loading kActivity in any other way later would use dead variables; each
        // Load registers a fresh builder.
        M* out = nullptr;
        engine::SceneManager::RegisterScene(kActivity, [&, n](engine::Scene&) {
            auto* root = GameObject::Create("Manager");
            // An inactive root holds back the start-up callbacks of the components added below it.
            // The manager first wakes when the root is switched on, by which time its stages and
            // everything set by wire are in place.
            root->SetActive(false);
            auto* m = root->AddComponent<M>();
            m->aniName = "game05";
            stages.clear();
            for (int i = 0; i < n; ++i) {
                auto* s = GameObject::Create("Stage" + std::to_string(i), root->transform());
                Ref<RecordingStage> st(s->AddComponent<RecordingStage>());
                stages.push_back(st);
                m->games.emplace_back(st.get());
            }
            if (wire) wire(m);
            root->SetActive(true);
            out = m;
        });
        h.LoadScene(kActivity);
        h.Step();  // Start
        manager = Ref<StageManager>(out);
        return out;
    }

    // Five figures, one for each character index. Callers pass the still inactive manager root as
    // parent, so the figures come to life together with the manager.
    CharacterManager* Characters(engine::Transform* parent) {
        auto* go = GameObject::Create("Chars", parent);
        auto* cm = go->AddComponent<CharacterManager>();
        for (int i = 0; i < 5; ++i)
            cm->sks.emplace_back(GameObject::Create("fig" + std::to_string(i), go->transform())
                                     ->AddComponent<engine::skeleton::SkeletonAnimation>());
        chars = Ref<CharacterManager>(cm);
        return cm;
    }

    std::vector<bool> Active() const {
        std::vector<bool> out;
        // A stage that has been destroyed with its scene reads as inactive instead of being
        // dereferenced.
        for (auto& s : stages) out.push_back(s && s->gameObject()->activeSelf());
        return out;
    }
    bool InHub() { return engine::SceneManager::GetActiveScene().name() == kHub; }
};

TEST_F(StageManagerTest, TheBaseManagerSetsTheSceneUpAndStartsNoStage) {
    Load<StageManager>(3);
    // The stage objects are created active, so the set-up has to switch them off. Picking the
    // first stage is left to managers such as StageManager05.
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    for (auto& s : stages) EXPECT_EQ(s->starts, 0);
    EXPECT_EQ(GameData::Instance()->GetAniName("run"), "game05/run");
    EXPECT_TRUE(h.HasLog("start contents_playtime_Breakfast", engine::LogType::Log));
    EXPECT_FALSE(h.HasLogContaining("NextStage"));
}

TEST_F(StageManagerTest, StagesRunInOrderAndTheLastEndsTheActivity) {
    struct Case {
        bool testGame;
        bool clear;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.testGame ? "test run" : "hub run");
        GameData* d = GameData::Instance();
        d->testGame = c.testGame;
        // Preset to the opposite of the expected result, so the manager has to write the flag in
        // both cases: true for a run from the hub, false for a test run.
        d->gameClear = !c.clear;
        d->selectChar = 2;
        h.ClearLog();
        Load<StageManager05>(
            3, [this](StageManager05* m) { m->charManager = Ref<CharacterManager>(Characters(m->transform())); });

        EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(chars->Sk(), chars->sks[2].get());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(chars->sks[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == 2);
        // Activated before GameStart; manager and callback only after it.
        EXPECT_TRUE(stages[0]->activeAtStart);
        // A stage therefore cannot reach its manager or report its end from within GameStart; both
        // work from the moment the start has returned.
        EXPECT_FALSE(stages[0]->managerAtStart);
        EXPECT_FALSE(stages[0]->finishAtStart);
        EXPECT_TRUE(stages[0]->stageManager.Is(manager.get()));
        // stageIndex names the stage to start next, not the running one: it is 1 while stage 0
        // runs.
        EXPECT_EQ(manager->stageIndex, 1);

        auto* input = stages[0]->gameObject()->AddComponent<UserInput>();
        input->useClick = input->useDrag = true;
        // The listener does nothing; it is there to be counted. Finish has to drop it and turn off
        // clicks, drags and both axes, so that a finished stage cannot react to touches any more.
        input->onPress.AddListener([](UserInput*) {});
        stages[0]->Finish(input);
        EXPECT_EQ(input->onPress.GetListenerCount(), 0u);
        EXPECT_FALSE(input->useClick || input->useDrag || input->allowXAxis || input->allowYAxis);
        EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));

        stages[1]->Finish(nullptr);
        EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
        // The number in the line is the index that is about to start, and the text has two spaces
        // before it.
        EXPECT_TRUE(h.HasLog("NextStage  2", engine::LogType::Log));

        stages[2]->Finish(nullptr);
        EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}))
            << "the last stage stays on while the scene is left";
        EXPECT_EQ(d->gameClear, c.clear);
        EXPECT_TRUE(h.HasLog("end contents_playtime_Breakfast", engine::LogType::Log));
        // "finish" belongs to a manager that finds no stage to start. Ending the last stage goes
        // through the move to the hub and does not log it.
        EXPECT_FALSE(h.HasLog("finish", engine::LogType::Log));
        ASSERT_TRUE(h.RunUntil([this] { return InHub(); }, 5.0));
    }
}

TEST_F(StageManagerTest, AStageThatReportsTwiceDoesNotSkipTheNextOne) {
    Load<StageManager05>(3);
    stages[0]->Finish(nullptr);
    // Stage 1 is running by now. If this second report were taken at face value, it would switch
    // stage 1 off and start stage 2 before the player has done anything.
    stages[0]->Finish(nullptr);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(stages[2]->starts, 0);
    EXPECT_TRUE(h.HasLogContaining("reported its end twice"));
}

TEST_F(StageManagerTest, AJumpStartsTheTargetAndTheOrderGoesOnBehindIt) {
    Load<StageManager05>(8);
    stages[0]->Finish(nullptr);
    stages[1]->Finish(nullptr);
    ASSERT_TRUE(stages[2]->gameObject()->activeSelf());
    // As a breakfast stage branches from a touch: jump, then switch itself off.
    stages[2]->stageManager->SetGame(6);
    stages[2]->gameObject()->SetActive(false);
    // The jump sets the index to 6 + 1 = 7, so the order goes on behind the target. Stages 3 to 5
    // are passed over and do not come back.
    EXPECT_EQ(manager->stageIndex, 7);
    EXPECT_TRUE(stages[6]->gameObject()->activeSelf());
    EXPECT_EQ(stages[3]->starts, 0);

    // A stage reached by a jump ends like any other: it is switched off, stage 7 starts and the
    // index moves on to 8.
    stages[6]->Finish(nullptr);
    EXPECT_FALSE(stages[6]->gameObject()->activeSelf());
    EXPECT_TRUE(stages[7]->gameObject()->activeSelf());
    EXPECT_EQ(manager->stageIndex, 8);
}

TEST_F(StageManagerTest, BothFinishFormsBehaveAlikeAndAnUnstartedStageOnlyReleases) {
    Load<StageManager05>(3);
    stages[0]->Finish(7, nullptr);  // the stage number is ignored
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));

    auto* input = stages[2]->gameObject()->AddComponent<UserInput>();
    input->useClick = true;
    stages[2]->Finish(99, input);  // stage 2 has not started: no callback yet
    EXPECT_FALSE(input->useClick);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    // Stage 1 is still running and 2 is still the next to start. The early report released the
    // input component and left the order as it was.
    EXPECT_EQ(manager->stageIndex, 2);
}

TEST_F(StageManagerTest, NoStagesLeftLogsFinishAndABadIndexIsRefused) {
    Load<StageManager05>(0);
    EXPECT_TRUE(h.HasLog("NextStage  0", engine::LogType::Log));
    EXPECT_TRUE(h.HasLog("finish", engine::LogType::Log));
    // With no stages, any index is out of range. The request is logged and stageIndex keeps its 0,
    // so a bad jump does not disturb the order.
    manager->SetGame(3);
    EXPECT_TRUE(h.HasLogContaining("no stage at index 3"));
    EXPECT_EQ(manager->stageIndex, 0);
}

TEST_F(StageManagerTest, TheQKeyEndsTheActivityWithoutEndingThePlayTime) {
    // The key goes by the same rule as a normal end, so gameClear turns true only because this is
    // not a test run.
    GameData::Instance()->testGame = false;
    GameData::Instance()->gameClear = false;
    Load<StageManager05>(3);
    engine::testing::InputDriver(h).PressKey(engine::KeyCode::Q);
    EXPECT_TRUE(GameData::Instance()->gameClear);
    EXPECT_FALSE(h.HasLogContaining("end contents_playtime"));
    // A second press while the move runs starts no second move.
    engine::testing::InputDriver(h).PressKey(engine::KeyCode::Q);
    EXPECT_TRUE(h.HasLogContaining("already ending"));
    ASSERT_TRUE(h.RunUntil([this] { return InHub(); }, 5.0));
}

TEST_F(StageManagerTest, PauseEndsThePlayTimeAndResumeStartsItAgain) {
    Load<StageManager05>(1);
    // Load has already logged a start line. Removing it means that the one found at the end must
    // come from the resume.
    h.ClearLog();
    engine::Application::SetPaused(true);
    h.Step();
    EXPECT_TRUE(h.HasLog("end contents_playtime_Breakfast", engine::LogType::Log));
    engine::Application::SetPaused(false);
    h.Step();
    EXPECT_TRUE(h.HasLog("start contents_playtime_Breakfast", engine::LogType::Log));
}

TEST_F(StageManagerTest, ActivityManagersDressTheSceneForTheCharacter) {
    GameData::Instance()->selectChar = 3;
    std::vector<Ref<GameObject>> kids;
    Load<StageManager03>(1, [&](StageManager03* m) {
        m->charManager = Ref<CharacterManager>(Characters(m->transform()));
        auto* parent = GameObject::Create("Dress", m->transform());
        for (int j = 0; j < 5; ++j) {
            auto* k = GameObject::Create("d" + std::to_string(j), parent->transform());
            // Child 0 begins as the visible one. With character 3 selected, the manager has to
            // switch 0 off as well as 3 on, so doing half the job fails.
            k->SetActive(j == 0);
            kids.emplace_back(k);
        }
        m->charObject.emplace_back(parent);
    });
    for (int j = 0; j < 5; ++j) EXPECT_EQ(kids[static_cast<size_t>(j)]->activeSelf(), j == 3) << j;
    EXPECT_EQ(chars->Sk(), chars->sks[3].get());
    EXPECT_TRUE(stages[0]->gameObject()->activeSelf());
}

TEST_F(StageManagerTest, TheToiletManagerDressesTheHandWithTheCharactersSkin) {
    auto data = engine::skeleton::SkeletonData::Parse(
        R"({"name":"hand","slots":[{"name":"s","bone":"root"}],"bones":[{"name":"root"}],
            "skins":{"default":{},"tavi":{},"mumo":{},"zeri":{},"pippip":{},"kea":{}}})",
        "test");
    ASSERT_TRUE(data);
    GameData::Instance()->selectChar = 4;
    Ref<engine::skeleton::SkeletonAnimation> hand;
    Load<StageManager01>(1, [&](StageManager01* m) {
        auto* go = GameObject::Create("Hand", m->transform());
        // The component is added while its object is inactive, so it has its skeleton data before
        // it first wakes.
        go->SetActive(false);
        auto* sk = go->AddComponent<engine::skeleton::SkeletonAnimation>();
        sk->SetSkeletonData(data);
        go->SetActive(true);
        hand = Ref<engine::skeleton::SkeletonAnimation>(sk);
        m->charHand = hand;
    });
    ASSERT_TRUE(hand && hand->skeleton());
    // The skin follows the character index in the order tavi, mumo, zeri, pippip, kea, so
    // character 4 gets the last. The default skin would mean that the hand was not dressed.
    EXPECT_EQ(hand->skeleton()->skinName(), "kea");
    EXPECT_EQ(stages[0]->starts, 1);
}

// Runs on a bare harness without a stage manager, so the calls act on the CharacterManager alone.
// Sk() gives null until a first valid pick.
TEST(CharacterManagerTest, SelectionAndFacing) {
    engine::testing::Harness h;
    auto* cm = GameObject::Create("Chars")->AddComponent<CharacterManager>();
    for (int i = 0; i < 5; ++i)
        cm->sks.emplace_back(
            GameObject::Create("fig", cm->transform())->AddComponent<engine::skeleton::SkeletonAnimation>());
    EXPECT_EQ(cm->Sk(), nullptr);
    cm->SetCharacter(1);
    EXPECT_EQ(cm->Sk(), cm->sks[1].get());
    cm->SetCharacter(7);  // outside: all hidden, the pick stays
    for (auto& s : cm->sks) EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(cm->Sk(), cm->sks[1].get());

    // The odd scale shows that turning writes the whole scale and does not just flip the sign of
    // x: (2, 3, 4) becomes (-1, 1, 1), so a size set on this transform is lost. Facing right is
    // the mirrored side.
    cm->transform()->SetLocalScale({2, 3, 4});
    cm->TurnRight();
    EXPECT_EQ(cm->transform()->localScale(), engine::Vector3(-1, 1, 1));
    cm->TurnLeft();
    EXPECT_EQ(cm->transform()->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
