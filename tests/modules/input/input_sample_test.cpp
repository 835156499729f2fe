/*
 * Runs the demo scene end to end: it registers and loads the scene, drives the pointer in world
 * coordinates and judges the outcome by log lines, sprite colours and positions. The gestures
 * build on one another, so a failed driver call ends the test at once.
 */
#include "modules/input/input_sample.h"

#include "engine/render/sprite_renderer.h"
#include "engine/testing/input_driver.h"
#include "modules/input/input_manager.h"

namespace {
using engine::Vector3;
using Morvo::Module::Input::InputManager;

class InputSampleTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Morvo::Module::Input::RegisterInputScenes();
        h.LoadScene("InputSample");
    }
};

TEST_F(InputSampleTest, TintsLogsAndKeepsTargetsInItsBox) {
    engine::testing::InputDriver in(h);
    auto* box = engine::GameObject::Find("BoxTarget");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(in.PressWorld({-2, 0, 0}));
    EXPECT_TRUE(h.HasLog("Press. IsEnter : True", engine::LogType::Log));
    EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->color(), engine::Color::green());
    ASSERT_TRUE(in.MoveWorld({-20, 0, 0}));
    EXPECT_TRUE(h.HasLog("Drag. : BoxTarget", engine::LogType::Log));
    EXPECT_TRUE(h.HasLogContaining("[input position]  3d: ("));
    // The demo's box is 10 wide: the 1.5-wide target stops 0.75 inside its left edge.
    EXPECT_NEAR(box->transform()->position().x, -4.25f, 1e-4);
    // The pointer is at x = -20 while the target stopped at -4.25, so the release counts as
    // outside.
    in.Release();
    EXPECT_TRUE(h.HasLog("Release. IsEnter : False", engine::LogType::Log));
    EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->color(), engine::Color::blue());

    ASSERT_TRUE(in.TapWorld({2, -0.5f, 0}));  // inside the triangle
    // Counts one, since the box's earlier release logged False.
    EXPECT_EQ(h.CountLog("Release. IsEnter : True"), 1);

    // Disabled, the demo leaves its targets silent.
    engine::GameObject::Find("InputSample")->SetActive(false);
    // Earlier lines would make the absence checks below fail.
    h.ClearLog();
    ASSERT_TRUE(in.TapWorld({2, -0.5f, 0}));
    EXPECT_FALSE(h.HasLogContaining("Press."));
    EXPECT_FALSE(h.HasLogContaining("[input position]"));
}

}  // namespace
