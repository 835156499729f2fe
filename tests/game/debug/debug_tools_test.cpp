// The development tools: launchers, speed switch, panel hider and figure viewer.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/tween/tweening.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/debug/char_test.h"
#include "game/debug/debug_speed_timer.h"
#include "game/debug/game_test_100.h"
#include "game/debug/hide_objects.h"
#include "game/debug/test_contents.h"
#include "game/stage/stage_managers.h"

namespace {

using engine::GameObject;
using engine::Ref;
using namespace Zaridar;

class DebugToolsTest : public engine::testing::EngineTest {};

// Ends as soon as it has started, one frame later.
class QuickStage : public GameCommon {
public:
    void GameStart() override {
        // Finish is put off with a zero delay so that GameStart returns before the stage ends. The
        // guard ties the call to the stage, so it does not run on a stage destroyed in the
        // meantime.
        engine::Ref<QuickStage> self(this);
        engine::tween::Tweening::DelayedCall(0, engine::Guard(self, [this] { Finish(nullptr); }));
    }
};

TEST_F(DebugToolsTest, ARunFromTheLauncherReachesTheHubWithoutAClear) {
    GameData* d = GameData::Instance();
    // The scene names in GameData are pointed at the two small scenes registered below, so the run
    // needs none of the real ones.
    d->contentSelectScene = "DebugTestHub";
    d->gameSceneScene[1] = "DebugTestActivity";
    // Both values are left over on purpose. The launcher must put selectIndex back to -1, and
    // gameClear must be false once the hub is reached.
    d->gameClear = true;
    d->selectIndex = 2;
    engine::SceneManager::RegisterScene("DebugTestHub", [](engine::Scene&) { GameObject::Create("Hub"); });
    engine::SceneManager::RegisterScene("DebugTestActivity", [](engine::Scene&) {
        auto* root = GameObject::Create("Manager");
        // The root stays inactive while the manager is added and filled, so the manager starts
        // with both stages already in its list.
        root->SetActive(false);
        auto* m = root->AddComponent<StageManager05>();
        for (int i = 0; i < 2; ++i)
            m->games.emplace_back(GameObject::Create("s", root->transform())->AddComponent<QuickStage>());
        root->SetActive(true);
    });
    auto* launcher = GameObject::Create("Launcher")->AddComponent<TestContents>();
    auto* chars = GameObject::CreateUI("Chars")->AddComponent<engine::ui::Dropdown>();
    auto* games = GameObject::CreateUI("Games")->AddComponent<engine::ui::Dropdown>();
    chars->options.resize(5);
    for (auto& o : chars->options) o.text = "x";
    games->options = chars->options;
    chars->SetValueWithoutNotify(3);
    games->SetValueWithoutNotify(1);
    launcher->dropChar = Ref<engine::ui::Dropdown>(chars);
    launcher->dropGame = Ref<engine::ui::Dropdown>(games);
    launcher->OnClickButton();
    EXPECT_EQ(d->selectChar, 3);
    EXPECT_EQ(d->selectGame, 1);
    EXPECT_EQ(d->selectIndex, -1);
    EXPECT_TRUE(d->testGame);
    // Waiting for the activity first proves that it was loaded: selectGame 1 leads to
    // gameSceneScene[1]. Its stages end by themselves, so the hub follows without any input.
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "DebugTestActivity"; }, 5));
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "DebugTestHub"; }, 5));
    EXPECT_FALSE(d->gameClear);
}

TEST_F(DebugToolsTest, SpeedSwitchCyclesAndSpaceOverridesWhileHeld) {
    auto* go = GameObject::CreateUI("Speed");
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* text = GameObject::CreateUI("Label", go->transform())->AddComponent<engine::ui::Text>();
    auto* t = go->AddComponent<DebugSpeedTimer>();
    t->_button = Ref<engine::ui::Button>(button);
    t->_text = Ref<engine::ui::Text>(text);
    h.Step();
    // Three clicks go through the whole cycle, from 1x to 3x, 5x and back to 1x. The engine time
    // and the tweens have separate scales, so both are checked at each step.
    for (float expected : {3.0f, 5.0f, 1.0f}) {
        button->onClick.Invoke();
        EXPECT_FLOAT_EQ(engine::Time::timeScale, expected);
        EXPECT_FLOAT_EQ(engine::tween::Tweening::timeScale(), expected);
    }
    EXPECT_EQ(text->text(), "X 1");
    // Starting from 5x keeps the cases apart: the 3x of the held key and the 1x after its release
    // both differ from the speed set by the button.
    button->onClick.Invoke();
    button->onClick.Invoke();  // step 2: 5x
    engine::testing::InputDriver in(h);
    in.KeyDown(engine::KeyCode::Space);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 3.0f);
    EXPECT_EQ(text->text(), "X 3");
    // The release leads to 1x and does not bring back the 5x chosen before.
    in.KeyUp(engine::KeyCode::Space);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(DebugToolsTest, PanelHiderStartsHiddenAndToggles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    // One panel starts shown and the other hidden. A hider that flipped each panel by itself,
    // instead of giving both the same state, would fail the check after the first click.
    b->SetActive(false);
    auto* holder = GameObject::Create("Hider");
    // The holder is inactive until the list is filled, because the hider hides its panels as soon
    // as it becomes active.
    holder->SetActive(false);
    auto* hider = holder->AddComponent<HideObjects>();
    hider->objects = {Ref<GameObject>(a), Ref<GameObject>(b)};
    holder->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    hider->SetButton();
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    hider->SetButton();
    EXPECT_FALSE(a->activeSelf() || b->activeSelf());

    engine::PlayerPrefs::SetInt("x", 1);
    hider->DeletePrefs();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("x"));
}

TEST_F(DebugToolsTest, StageSelectHighlightsThePickAndLoadsOnlyKnownActivities) {
    auto* go = GameObject::Create("Select");
    go->SetActive(false);
    auto* t = go->AddComponent<GameTest100>();
    for (int i = 0; i < 5; ++i) {
        t->charSelect.emplace_back(GameObject::CreateUI("c")->AddComponent<engine::ui::Image>());
        t->stageSelect.emplace_back(GameObject::CreateUI("s")->AddComponent<engine::ui::Image>());
    }
    go->SetActive(true);
    h.Step();
    // The initial pick must already be in GameData before any click.
    EXPECT_EQ(GameData::Instance()->selectChar, t->charIndex);
    t->OnClickCharButton(2);
    // Exactly one image is green, the picked one, and the other four are white.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t->charSelect[static_cast<size_t>(i)]->color(),
                  i == 2 ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1));
    EXPECT_EQ(GameData::Instance()->selectChar, 2);
    t->OnClickStageButton(2);
    t->OnClickStartButton();
    h.Step();
    EXPECT_TRUE(h.HasLogContaining("Zaridar103Bath")) << "the bath scene was asked for";
    // The log is emptied so that entries from the request for the bath scene cannot count in the
    // check for errors below.
    h.ClearLog();
    // The stages are numbered 0 to 4, so 5 is one past the end. Starting it must not produce an
    // error.
    t->OnClickStageButton(5);
    t->OnClickStartButton();
    h.Step();
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
}

TEST_F(DebugToolsTest, FigureViewerIgnoresOneShotsWhilePlaying) {
    // Each of the two figures has a loop ending in _00, which lasts 1 s, and a one-shot ending in
    // _01, which lasts 0.5 s. The waits at the end of the test are built on that half second.
    auto data = engine::skeleton::SkeletonData::Parse(
        R"({"name":"fig","bones":[{"name":"root"}],
            "animations":{"03_contents/bad_toilet_00":{"duration":1},"03_contents/bad_toilet_01":{"duration":0.5},
                          "03_contents/bad_teeth_00":{"duration":1},"03_contents/bad_teeth_01":{"duration":0.5}}})",
        "test");
    ASSERT_TRUE(data);
    auto* viewer = GameObject::Create("Viewer");
    viewer->SetActive(false);
    auto* ct = viewer->AddComponent<CharTest>();
    std::vector<engine::skeleton::SkeletonAnimation*> figs;
    for (int p = 0; p < 2; ++p) {
        auto* parent = GameObject::Create("p" + std::to_string(p));
        for (int i = 0; i < 2; ++i) {
            auto* f = GameObject::Create("f", parent->transform());
            auto* sk = f->AddComponent<engine::skeleton::SkeletonAnimation>();
            sk->SetSkeletonData(data);
            sk->Initialize(true);
            // Only the figures under the first parent are kept for the checks, because the viewer
            // hides the second parent at its start.
            if (p == 0) figs.push_back(sk);
        }
        ct->charParent.emplace_back(parent);
    }
    viewer->SetActive(true);
    h.Step();
    EXPECT_FALSE(ct->charParent[1]->activeSelf());
    EXPECT_EQ(figs[1]->transform()->localPosition(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(figs[1]->AnimationName(), "03_contents/bad_teeth_00");

    // The button starts the one-shot of figure 0 and turns canAni off, which blocks further
    // one-shots until this one has ended.
    ct->OnButton(5);
    EXPECT_FALSE(ct->canAni);
    EXPECT_EQ(figs[0]->AnimationName(), "03_contents/bad_toilet_01");
    h.RunFor(0.2);
    ct->OnButton(6);  // still playing: nothing restarts
    // 0.2 s and 0.35 s make 0.55 s, just past the end of the one-shot. Had the second button
    // restarted a clip of 0.5 s, 0.15 s of it would be left and canAni would still be false.
    h.RunFor(0.35);
    EXPECT_TRUE(ct->canAni);
    EXPECT_EQ(figs[0]->AnimationName(), "03_contents/bad_toilet_00") << "back to the idle loop after 0.5 s";
}

}  // namespace
