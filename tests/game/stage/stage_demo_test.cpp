// The demo: hub -> activity (a tap ends the first stage, timers the others) -> hub.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/common/screen_layout.h"
#include "game/data/game_data.h"
#include "game/stage/stage_demo_scenes.h"
#include "services/analytics/analytics_manager.h"

namespace {

using namespace Zaridar;

// The fixture adds no set-up of its own, so each test registers the demo scenes itself before it
// loads one. The flow is then followed through the active scene's name and the log lines of the
// stages.
class StageDemoTest : public engine::testing::EngineTest {};

TEST_F(StageDemoTest, BothActivitiesRunTheirStagesAndComeBackToTheDemoHub) {
    RegisterStageDemoScenes();
    // Makes a predicate for RunUntil from a scene name. The pointer is captured by value, so the
    // inner lambda stays valid after the outer one has returned.
    auto in = [](const char* n) { return [n] { return engine::SceneManager::GetActiveScene().name() == n; }; };
    engine::testing::InputDriver input(h);
    for (const char* button : {"Canvas/Activity01", "Canvas/Activity02"}) {
        SCOPED_TRACE(button);
        h.LoadScene(kStageDemoHub);
        h.Step();
        ASSERT_TRUE(input.TapUI(button));
        // Index 16 is the last digit of the button path: "Canvas/" takes 0 to 6, "Activity" 7 to
        // 14 and the number 15 and 16. A renamed button would shift this.
        const char* activity = button[16] == '1' ? kStageDemoActivity01 : kStageDemoActivity02;
        ASSERT_TRUE(h.RunUntil(in(activity), 5));
        h.RunFor(0.5);  // the loading overlay lifts
        EXPECT_TRUE(h.HasLog("DemoStage start Stage0", engine::LogType::Log));
        ASSERT_TRUE(input.TapWorld({-3, 0, 0}));
        EXPECT_TRUE(h.HasLog("DemoStage start Stage1", engine::LogType::Log)) << "the tap ended stage 0";
        ASSERT_TRUE(h.RunUntil(in(kStageDemoHub), 10));
        EXPECT_TRUE(h.HasLog("DemoStage start Stage2", engine::LogType::Log));
        EXPECT_TRUE(GameData::Instance()->gameClear);
        EXPECT_EQ(GameData::Instance()->contentSelectScene, "Zaridar05ContentSelect") << "the product's hub is kept";
        // Without this, the second pass would find the stage lines of the first and succeed
        // without running its own stages.
        h.ClearLog();
    }
}

// Leaving with the back button completes every tween, the stages' pending ends among them;
// none of them may end the activity, start a stage or move a second time.
TEST_F(StageDemoTest, TheBackButtonLeavesOnceAndIsNeverAClear) {
    RegisterStageDemoScenes();
    auto* analytics = AnalyticsManager::Instance();
    analytics->Init();
    // Analytics become available some time after Init. The counts compared below need that to have
    // happened before the first activity starts.
    ASSERT_TRUE(h.RunUntil([analytics] { return analytics->available(); }, 1.0));
    auto in = [](const char* n) { return [n] { return engine::SceneManager::GetActiveScene().name() == n; }; };
    int hubLoads = 0;
    engine::SceneManager::sceneLoaded.AddListener(
        [&](engine::Scene& s, engine::LoadSceneMode) { hubLoads += s.name() == std::string(kStageDemoHub) ? 1 : 0; });
    engine::testing::InputDriver input(h);
    struct Case {
        const char* what;
        const char* waitFor;  // the stage that is running when back is pressed
        // The log line that would betray a completed tween driving the flow on: the start of the
        // following stage, or, from the last of the three stages, the step to index 3.
        const char* notAfter;
    } cases[] = {
        {"during a middle stage", "DemoStage start Stage1", "DemoStage start Stage2"},
        {"during the last stage", "DemoStage start Stage2", "NextStage  3"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.LoadScene(kStageDemoHub);
        h.Step();
        h.ClearLog();
        ASSERT_TRUE(input.TapUI("Canvas/Activity01"));
        ASSERT_TRUE(h.RunUntil(in(kStageDemoActivity01), 5));
        // Cleared once the activity is running, so a true after the return could come only from
        // leaving it.
        GameData::Instance()->gameClear = false;
        ASSERT_TRUE(h.RunUntil([&] { return h.HasLog(c.waitFor, engine::LogType::Log); }, 10));
        h.Step();
        // The direct load of the hub at the top of the pass was counted as well. From here on, the
        // counter sees just what the back button causes.
        hubLoads = 0;
        h.ClearLog();
        // The recorder keeps its counts across ClearLog, so the check works with the difference:
        // leaving must add exactly one play-time end.
        const int playtimeEnds = engine::testing::AnalyticsRecorder::Current().Count("contents_playtime_all");
        ASSERT_TRUE(input.TapUI("Canvas/BackButton"));
        ASSERT_TRUE(h.RunUntil(in(kStageDemoHub), 5));
        h.RunFor(4);  // long enough for any second move to land
        EXPECT_EQ(hubLoads, 1);
        EXPECT_FALSE(GameData::Instance()->gameClear);
        EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("contents_playtime_all"), playtimeEnds + 1);
        EXPECT_EQ(h.CountLog("end contents_playtime_Toilet"), 1);
        EXPECT_FALSE(h.HasLog(c.notAfter, engine::LogType::Log));
        EXPECT_FALSE(h.HasLogContaining("OnMoveToScene: the move to")) << "nothing even tried to move twice";
    }
}

// The demo scenes at the shapes of phones and tablets: the standard camera shows the design area
// whole, and every button and square to tap is on screen.
TEST_F(StageDemoTest, EveryButtonAndSquareIsOnScreenAtEachShape) {
    RegisterStageDemoScenes();
    struct Shape {
        int width, height;
    } shapes[] = {{960, 720}, {1152, 720}, {1280, 720}, {1560, 720}};
    for (const Shape& s : shapes) {
        engine::Screen::SetResolution(s.width, s.height);
        for (const char* scene : {kStageDemoHub, kStageDemoActivity01, kStageDemoActivity02}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + " x " + std::to_string(s.height));
            h.LoadScene(scene);
            h.Step(2);
            const engine::Camera* cam = engine::Camera::main();
            ASSERT_NE(cam, nullptr);
            // The visible width is twice the camera size times the aspect ratio. At 960 x 720 a
            // height of 7.2 would show a width of only 9.6, so the size has to grow to 4.8; at
            // 1560 x 720 a size of 3.6 already shows 15.6, and the height sets the limit.
            EXPECT_GE(cam->orthographicSize() * 2 * s.width / s.height, 12.8f - 1e-3f);
            EXPECT_GE(cam->orthographicSize() * 2, 7.2f - 1e-3f);
            auto all = Zaridar::ScreenLayout::Collect();
            // Guards the loop below, which would pass without checking anything if no elements
            // were collected.
            EXPECT_GE(all.size(), 2u);
            for (const auto& e :
                 Zaridar::ScreenLayout::Outside(all, static_cast<float>(s.width), static_cast<float>(s.height)))
                ADD_FAILURE() << e.path << " is off screen";
        }
    }
}

}  // namespace
