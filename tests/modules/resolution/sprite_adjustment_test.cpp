/*
 * Checks how sprites are anchored to the edges of the playable area and how the canvas scaler
 * picks its match value. The presets are first tested as plain arithmetic. A scene test then
 * changes the screen size, lets the camera fit raise its change, and looks for the sign's new
 * position at the end of the frame.
 */
#include "modules/resolution/sprite_adjustment.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "modules/resolution/camera_auto_aspect.h"
#include "modules/resolution/canvas_scaler_match.h"
#include "modules/resolution/resolution_manager.h"

namespace {
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Resolution::CameraAutoAspect;
using Morvo::Module::Resolution::CanvasScalerMatch;
using Morvo::Module::Resolution::ResolutionManager;
using Morvo::Module::Resolution::SpriteAdjustment;
using P = SpriteAdjustment::EPreset;

TEST(SpriteAdjustmentPresets, EdgesOfThePlayableArea) {
    // Playable half size 7 x 3, object 2 x 1, offset (0.5, -0.25).
    const struct {
        P preset;
        Vector3 at;
    } cases[] = {
        {P::TopLeft, {-5.5f, 2.25f, 0}},     {P::TopCenter, {0.5f, 2.25f, 0}},     {P::TopRight, {6.5f, 2.25f, 0}},
        {P::MiddleLeft, {-5.5f, -0.25f, 0}}, {P::MiddleCenter, {0.5f, -0.25f, 0}}, {P::MiddleRight, {6.5f, -0.25f, 0}},
        {P::BottomLeft, {-5.5f, -2.75f, 0}}, {P::BottomCenter, {0.5f, -2.75f, 0}}, {P::BottomRight, {6.5f, -2.75f, 0}},
        {static_cast<P>(42), {0, 0, 0}},
    };
    // The last case is a value outside the enum: it gives the origin, without even the offset.
    for (const auto& c : cases)
        EXPECT_EQ(SpriteAdjustment::AnchorPosition(c.preset, {7, 3}, {2, 1}, {0.5f, -0.25f}), c.at)
            << static_cast<int>(c.preset);
}

class SpriteAdjustmentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Edges", [](engine::Scene&) {});
        h.LoadScene("Edges");
    }
};

TEST_F(SpriteAdjustmentTest, FollowsTheFitAtTheEndOfTheFrameAndCanvasMatchFollowsTheShape) {
    engine::Screen::SetResolution(1920, 1080);
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    canvasObject->AddComponent<CanvasScalerMatch>();
    h.Step();
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);  // before any fit: (0, 0) matches height

    auto* sign = engine::GameObject::Create("Sign");
    auto* box = sign->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    // Made before the camera, so that it is already there when the first fit raises its change.
    auto* adj = sign->AddComponent<SpriteAdjustment>();
    adj->collider = box;
    adj->_ePreset = P::TopCenter;
    // An offset on x only keeps the axes apart: x shows the offset, y shows the height of the
    // area.
    adj->offset = {1, 0};

    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<engine::Camera>();
    camObject->AddComponent<CameraAutoAspect>();  // the first fit raises the change
    EXPECT_EQ(sign->transform()->position(), Vector3(0, 0, 0)) << "waits for the end of the frame";
    h.Step();
    // The half height is 3.6 and the box is 1 high, so its centre sits at 3.6 - 0.5 = 3.1.
    EXPECT_EQ(sign->transform()->position(), Vector3(1, 3.1f, 0));  // touches the top edge
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);

    engine::Screen::SetResolution(1280, 800);  // 16:10: taller playable area, match width
    h.Step();
    EXPECT_EQ(ResolutionManager::Instance()->GameRealSize(), Vector2(6.4f, 4.0f));
    // The half height has grown to 4.0, so the sign moves up to 4.0 - 0.5 = 3.5.
    EXPECT_EQ(sign->transform()->position(), Vector3(1, 3.5f, 0));
    h.Step();  // the canvas updates before the camera this frame: it sees the fit one frame later
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);

    // Without a change the anchoring runs only while asked to every frame.
    sign->transform()->SetPosition({0, 0, 0});
    // Moving the sign by hand raises no resolution change, so it stays where it was put.
    h.Step();
    EXPECT_EQ(sign->transform()->position(), Vector3(0, 0, 0));
    adj->updateAnchor = true;
    h.Step();
    EXPECT_EQ(sign->transform()->position(), Vector3(1, 3.5f, 0));

    // The sign goes before the next resize, so the change event must no longer lead to its
    // component.
    engine::Object::Destroy(sign);
    h.Step();
    engine::Screen::SetResolution(2400, 1080);  // a change after the sign is gone reaches nothing
    h.Step();
    EXPECT_EQ(ResolutionManager::Instance()->GameRealSize(), Vector2(7.8f, 3.6f));
}

}  // namespace
