// The demo: hub -> activity (a tap ends the first stage, timers the others) -> hub.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/stage/stage_demo_scenes.h"

namespace {

using namespace Zaridar;

class StageDemoTest : public engine::testing::EngineTest {};

TEST_F(StageDemoTest, BothActivitiesRunTheirStagesAndComeBackToTheDemoHub) {
    RegisterStageDemoScenes();
    auto in = [](const char* n) { return [n] { return engine::SceneManager::GetActiveScene().name() == n; }; };
    engine::testing::InputDriver input(h);
    for (const char* button : {"Canvas/Activity01", "Canvas/Activity02"}) {
        SCOPED_TRACE(button);
        h.LoadScene(kStageDemoHub);
        h.Step();
        ASSERT_TRUE(input.TapUI(button));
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
        h.ClearLog();
    }
}

}  // namespace
