/*
 * Builds a small scene and runs a repeatable camera zoom in it. The registered builder creates
 * camera, tiles, canvas and button, then wires a click to OnZoomInOut, which tweens the
 * orthographic size between the value read in Awake and half of it. _zoomedIn changes only when a
 * tween completes, so it names the state the next click leaves.
 */
#include "modules/resolution/zoom_test.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "modules/resolution/camera_auto_aspect.h"
#include "modules/resolution/canvas_scaler_match.h"

namespace Morvo::Module::Resolution {

void ZoomTest::Awake() {
    _camera = engine::Camera::main();
    if (_camera) _originalSize = _camera->orthographicSize();
    Label("Zoom In");
}

void ZoomTest::Label(const char* text) {
    if (label) label->SetText(text);
}

void ZoomTest::OnZoomInOut() {
    if (!_camera) {
        engine::Debug::LogError("ZoomTest: no main camera to zoom");
        return;
    }
    // A click during the tween would still see the old _zoomedIn, hence the button stays off until
    // completion.
    if (button) button->SetInteractable(false);
    // Both ends derive from the saved size, not the current one, so repeated zooms do not drift:
    // 3.6 goes to 1.8, then back to 3.6.
    const float end = _zoomedIn ? _originalSize : _originalSize * 0.5f;
    engine::Ref<engine::Camera> cam = _camera;
    engine::Ref<ZoomTest> self(this);
    // The accessors hold their own camera reference and test it on each call, so a camera
    // destroyed mid-zoom is neither read nor written.
    engine::tween::Tweening::To<float>([cam] { return cam ? cam->orthographicSize() : 0.0f; },
                                       [cam](float v) {
                                           if (cam) cam->SetOrthographicSize(v);
                                       },
                                       end, 1.0f)
        .SetTarget(_camera.get())
        .OnComplete(engine::Guard(self, [this] {
            if (button) button->SetInteractable(true);
            _zoomedIn = !_zoomedIn;
            Label(_zoomedIn ? "Zoom Out" : "Zoom In");
        }));
}

void RegisterResolutionScenes() {
    engine::SceneManager::RegisterScene("ResolutionZoomTest", [](engine::Scene&) {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->AddComponent<engine::Camera>();
        // Fitted once, so the zoom is not undone by the next frame's fit.
        camObject->AddComponent<CameraAutoAspect>()->isRefreshPerUpdate = false;

        // A grid of tiles over the design area, so the zoom shows.
        for (int y = -1; y <= 1; ++y)
            for (int x = -2; x <= 2; ++x) {
                auto* tile = engine::GameObject::Create("Tile");
                // Columns run from -5 to 5 and rows from -2.4 to 2.4; with 2-unit tiles the grid
                // spans 12 by 6.8 units, inside the 12.8 by 7.2 design area.
                tile->transform()->SetPosition({x * 2.5f, y * 2.4f, 0});
                // Comparing with 0 also works for negative sums: -3 % 2 is -1 in C++, which counts
                // as dark.
                const bool light = (x + y) % 2 == 0;
                tile->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::CreatePlaceholder(
                    "tile", {2.0f, 2.0f}, light ? engine::Color(0.8f, 0.85f, 0.9f) : engine::Color(0.4f, 0.5f, 0.7f)));
            }

        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* canvasObject = engine::ui::build::ScreenCanvas("Canvas");
        canvasObject->AddComponent<CanvasScalerMatch>();

        auto* buttonObject = engine::GameObject::CreateUI("ZoomButton", canvasObject->transform());
        auto* rt = static_cast<engine::ui::RectTransform*>(buttonObject->transform());
        // Both anchors are the bottom-centre point, so the size delta is the button's full size
        // rather than a margin.
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetAnchoredPosition({0, 80});
        rt->SetSizeDelta({240, 80});
        buttonObject->AddComponent<engine::ui::Image>();
        auto* button = buttonObject->AddComponent<engine::ui::Button>();
        auto* textObject = engine::GameObject::CreateUI("Text", buttonObject->transform());
        auto* text = textObject->AddComponent<engine::ui::Text>();
        text->SetColor(engine::Color::black());

        auto* testObject = engine::GameObject::Create("ZoomTest");
        testObject->SetActive(false);  // wired before its creation step reads them
        auto* zoom = testObject->AddComponent<ZoomTest>();
        zoom->button = button;
        zoom->label = text;
        engine::Ref<ZoomTest> zoomRef(zoom);
        // The lambda's raw pointer relies on the guard's reference to the same component.
        button->onClick.AddPersistentListener(engine::Guard(zoomRef, [zoom] { zoom->OnZoomInOut(); }));
        testObject->SetActive(true);
    });
}

}  // namespace Morvo::Module::Resolution
