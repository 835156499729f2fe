#pragma once
// A canvas: the root of a tree of UI graphics. Screen-space canvases size and place their
// rectangle to the screen each frame (a camera canvas in front of its camera); the scaler on
// the same object sets the scale factor.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public SwitchableComponent {
public:
    ~Canvas() override;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    // Null once the camera is gone (for instance when its scene was unloaded).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* c) { worldCamera_ = Ref<Camera>(c); }
    // The camera raycasts and conversions use: null for overlays and for a camera canvas
    // whose camera is gone (it then behaves as an overlay).
    Camera* eventCamera() const;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    // Places this root canvas on the screen (the UI system calls it every frame).
    void UpdatePlacement();
    // Graphics of this canvas in drawing order (back to front), active and enabled only.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    static std::vector<Canvas*> RootCanvases();
    // Root canvases front to back: overlays by sorting order, then camera canvases by camera
    // depth and sorting order; later ones first among equals.
    static std::vector<Canvas*> RootCanvasesFrontToBack();
    // Places every root canvas and rebuilds now the layouts that changed.
    static void ForceUpdateCanvases();
    static void ResetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    bool warnedNoCamera_ = false;
    float seenPixelsPerUnit_ = 100.0f;  // referencePixelsPerUnit as of the last layout
};

}  // namespace engine::ui
