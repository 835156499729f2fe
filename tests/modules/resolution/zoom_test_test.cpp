/*
 * Drives the zoom scene with simulated taps on the harness clock and checks that one button moves
 * the main camera's orthographic size between 3.6 and 1.8. The fixture registers the scene before
 * loading it, so the test can look objects up by their path under Canvas. The test runs one full
 * cycle, and its zoom-out half starts from the state the zoom-in half leaves.
 */
#include "modules/resolution/zoom_test.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/text.h"

namespace {

class ZoomSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        Morvo::Module::Resolution::RegisterResolutionScenes();
        h.LoadScene("ResolutionZoomTest");
    }
};

TEST_F(ZoomSceneTest, ButtonZoomsInAndOutOverOneSecond) {
    engine::testing::InputDriver in(h);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* label = engine::GameObject::Find("Canvas/ZoomButton/Text")->GetComponent<engine::ui::Text>();
    auto* button = engine::GameObject::Find("Canvas/ZoomButton")->GetComponent<engine::ui::Button>();
    EXPECT_EQ(label->text(), "Zoom In");
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.6f);

    ASSERT_TRUE(in.TapUI("Canvas/ZoomButton"));
    h.RunFor(0.5);
    EXPECT_FALSE(button->interactable());  // off while the zoom runs
    EXPECT_GT(cam->orthographicSize(), 1.8f);
    EXPECT_LT(cam->orthographicSize(), 3.6f);
    ASSERT_TRUE(in.TapUI("Canvas/ZoomButton"));  // ignored while off
    // 0.5 + 0.6 = 1.1 s after the first tap. Had the second tap restarted the zoom, it would still
    // be moving here.
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1.8f);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(label->text(), "Zoom Out");

    ASSERT_TRUE(in.TapUI("Canvas/ZoomButton"));
    h.RunFor(1.1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.6f);
    EXPECT_EQ(label->text(), "Zoom In");
}

}  // namespace
