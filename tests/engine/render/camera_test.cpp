/*
 * Checks an orthographic camera's conversions between screen, viewport and world coordinates, the
 * lookup of the main camera, and input aimed at world points. The screen size is set before
 * converting, because the camera's aspect and pixel size follow from the screen and the camera's
 * viewport rectangle. World presses and drags depend on the main camera: the harness converts
 * through it and fails when there is none.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"

namespace engine {
namespace {

using testing::EngineTest;

// The default position at z = -10 leaves the plane z = 0 ten units in front of the camera. The tag
// is what lets Camera::main find it.
Camera* MakeCamera(float ortho, Rect viewport = {0, 0, 1, 1}, Vector3 pos = {0, 0, -10}) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<Camera>();
    c->SetOrthographicSize(ortho);
    c->SetRect(viewport);
    return c;
}

struct ScreenCase {
    int w, h;
    float ortho;
    Rect viewport;
    Vector2 screen;  // a screen point
    Vector2 world;   // where it lands (camera at x = 1, y = -2)
};

class CameraScreens : public EngineTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreens, ScreenToWorldAndBack) {
    const ScreenCase& c = GetParam();
    Screen::SetResolution(c.w, c.h);
    Camera* cam = MakeCamera(c.ortho, c.viewport, {1, -2, -10});
    // The z passed in is the distance from the camera. From z = -10 a distance of 10 lands on
    // world z = 0, and converting back must return that 10.
    Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    EXPECT_NEAR(w.z, 0, 1e-5);
    Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    EXPECT_NEAR(back.z, 10, 1e-5);
    Vector3 vp = cam->WorldToViewportPoint(w);
    Vector3 again = cam->ViewportToWorldPoint(vp);
    EXPECT_NEAR(again.x, w.x, 1e-4);
    EXPECT_NEAR(again.y, w.y, 1e-4);
}

// Half the visible height is the orthographic size, and half the width is that size times the
// viewport's aspect: 3.6 x 1920 / 1080 = 6.4, 3.6 x 2340 / 1080 = 7.8 and 4.8 x 1000 / 750 = 6.4.
// The corners are these halves added to or taken from the camera position (1, -2).
INSTANTIATE_TEST_SUITE_P(Screens, CameraScreens,
                         ::testing::Values(
                             // 16:9, full viewport: the corners are the design area's corners.
                             ScreenCase{1920, 1080, 3.6f, {0, 0, 1, 1}, {0, 0}, {1 - 6.4f, -2 - 3.6f}},
                             ScreenCase{1920, 1080, 3.6f, {0, 0, 1, 1}, {1920, 1080}, {1 + 6.4f, -2 + 3.6f}},
                             ScreenCase{1920, 1080, 3.6f, {0, 0, 1, 1}, {960, 540}, {1, -2}},
                             // Wider than 13:6 with side bars: the viewport starts 30 px in, 2340 px wide.
                             ScreenCase{2400, 1080, 3.6f, {0.0125f, 0, 0.975f, 1}, {30, 0}, {1 - 7.8f, -2 - 3.6f}},
                             ScreenCase{2400, 1080, 3.6f, {0.0125f, 0, 0.975f, 1}, {2370, 1080}, {1 + 7.8f, -2 + 3.6f}},
                             // Square screen with bars above and below: the viewport is 750 px high from y = 125.
                             ScreenCase{1000, 1000, 4.8f, {0, 0.125f, 1, 0.75f}, {0, 125}, {1 - 6.4f, -2 - 4.8f}},
                             ScreenCase{1000, 1000, 4.8f, {0, 0.125f, 1, 0.75f}, {500, 500}, {1, -2}}));

TEST_F(EngineTest, CameraAspectFollowsScreenAndViewport) {
    Screen::SetResolution(2400, 1080);
    Camera* cam = MakeCamera(3.6f, {0.0125f, 0, 0.975f, 1});
    // The viewport takes 0.975 of the 2400 pixels, which is 2340. The aspect comes from that
    // width, not from the whole screen.
    EXPECT_NEAR(cam->aspect(), 2340.0f / 1080.0f, 1e-4);
    EXPECT_EQ(cam->pixelWidth(), 2340);
}

TEST_F(EngineTest, MainCameraIsLookedUpAgainWhenGone) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(5);
    auto* untagged = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    Camera* second = MakeCamera(3);
    // The lookup above has already returned the first camera, so a remembered pointer would now
    // dangle. DestroyImmediate takes effect before the next line, and the lookup must move on to
    // the second camera.
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), second);
    // A disabled camera is skipped even though its object and tag remain, and enabling it makes it
    // findable again.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_NE(untagged, Camera::main());
}

TEST_F(EngineTest, DegenerateViewportWarnsAndGivesZero) {
    // A viewport without area has no scale to divide by, so both conversions give the zero vector
    // and log a warning.
    Camera* cam = MakeCamera(5, {0, 0, 0, 0});
    EXPECT_EQ(cam->ScreenToWorldPoint({100, 100, 0}), Vector3::zero());
    EXPECT_EQ(cam->WorldToScreenPoint({1, 1, 0}), Vector3::zero());
    EXPECT_TRUE(h.HasLogContaining("Camera: "));
    Screen::SetResolution(0, 100);
    // The zero width is not taken over: the screen still reports a usable width of 1280.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_TRUE(h.HasLogContaining("is not a screen size"));
}

TEST_F(EngineTest, HarnessPressesWorldPointsThroughTheMainCamera) {
    testing::InputDriver in(h);
    EXPECT_FALSE(in.PressWorld({1, 1, 0}));
    EXPECT_TRUE(h.HasLogContaining("no main camera"));
    Screen::SetResolution(1920, 1080);
    MakeCamera(3.6f);
    // World x from -6.4 to 0 is screen x from 0 to 960, so four moves cover 240 pixels each. The
    // final false keeps the finger down, which is why a touch in the Moved phase can still be
    // read.
    ASSERT_TRUE(in.DragWorld({-6.4f, -3.6f, 0}, {0, 0, 0}, 4, 0, false));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 960, 1e-2);
    // The raw position stays at the start of the drag while the position follows the finger.
    EXPECT_NEAR(Input::GetTouch(0).rawPosition.x, 0, 1e-2);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 240, 1e-2);
}

}  // namespace
}  // namespace engine
