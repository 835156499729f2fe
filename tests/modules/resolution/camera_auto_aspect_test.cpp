/*
 * Checks that CameraAutoAspect fits the main camera to the screen and passes the result to
 * ResolutionManager, and that a background camera follows it. The screen size and any listener
 * have to be set before the camera is made, because adding the component already performs a first
 * fit. Later screen changes take effect with the next step.
 */
#include "modules/resolution/camera_auto_aspect.h"

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "modules/resolution/background_camera_auto_size.h"
#include "modules/resolution/resolution_manager.h"

namespace {
using engine::Vector2;
using Morvo::Module::Resolution::BackgroundCameraAutoSize;
using Morvo::Module::Resolution::CameraAutoAspect;
using Morvo::Module::Resolution::ResolutionManager;

class CameraAutoAspectTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Fit", [](engine::Scene&) {});
        h.LoadScene("Fit");
    }
    engine::Camera* MakeMainCamera() {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* cam = go->AddComponent<engine::Camera>();
        go->AddComponent<CameraAutoAspect>();
        return cam;
    }
};

TEST_F(CameraAutoAspectTest, FitsTheCameraAndRaisesTheChangeBeforeStoring) {
    engine::Screen::SetResolution(1920, 1080);
    auto* rm = ResolutionManager::Instance();
    // What a listener sees at the moment the event fires.
    std::vector<std::pair<Vector2, Vector2>> seen;
    // Each event fires before its new value is stored. The first call therefore reads size (0, 0),
    // and the second reads size (6.4, 3.6) with the resolution still (0, 0).
    rm->OnChangedResolution.AddListener([&] { seen.push_back({rm->GameRealSize(), rm->GameRealResolution()}); });

    engine::Camera* cam = MakeMainCamera();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.6f);
    EXPECT_EQ(rm->GameRealSize(), Vector2(6.4f, 3.6f));
    EXPECT_EQ(rm->GameRealResolution(), Vector2(1920, 1080));
    EXPECT_EQ(rm->currentSafetyArea, Vector2(1280, 720));
    ASSERT_EQ(seen.size(), 2u);  // size, then resolution, each seen before it is stored
    EXPECT_EQ(seen[0].first, Vector2(0, 0));
    EXPECT_EQ(seen[1].first, Vector2(6.4f, 3.6f));
    EXPECT_EQ(seen[1].second, Vector2(0, 0));

    h.Step(3);  // refits every frame on an unchanged screen
    EXPECT_EQ(seen.size(), 2u);

    engine::Screen::SetResolution(2400, 1080);
    h.Step();
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(rm->GameRealSize(), Vector2(7.8f, 3.6f));
    // The screen is wider than 19.5:9, so the width is cut to 1080 x 19.5 / 9 = 2340. That is
    // 0.975 of 2400, and the remaining 0.025 is split into 0.0125 on each side.
    EXPECT_EQ(rm->GameRealResolution(), Vector2(2340, 1080));
    EXPECT_NEAR(cam->rect().x, 0.0125f, 1e-6);
    EXPECT_NEAR(cam->rect().width, 0.975f, 1e-6);
}

TEST_F(CameraAutoAspectTest, LetterboxesSquareScreensAndBackgroundFollows) {
    engine::Screen::SetResolution(1000, 1000);
    engine::Camera* cam = MakeMainCamera();
    auto* bgObject = engine::GameObject::Create("Background Camera");
    auto* bg = bgObject->AddComponent<engine::Camera>();
    bgObject->AddComponent<BackgroundCameraAutoSize>();
    h.Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4.8f);
    // A square is narrower than 4:3, so 1000 wide allows 750 high, with a band of 0.125 above and
    // below.
    EXPECT_NEAR(cam->rect().y, 0.125f, 1e-6);
    EXPECT_NEAR(cam->rect().height, 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(bg->orthographicSize(), 4.8f);
    EXPECT_EQ(bg->rect(), engine::Rect(0, 0, 1, 1));  // its viewport stays

    // With refreshing off, the background keeps the 4.8 of the square screen while the main camera
    // goes to 3.6.
    bgObject->GetComponent<BackgroundCameraAutoSize>()->SetRefreshUpdate(false);
    engine::Screen::SetResolution(1920, 1080);
    h.Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.6f);
    EXPECT_FLOAT_EQ(bg->orthographicSize(), 4.8f);
}

}  // namespace
