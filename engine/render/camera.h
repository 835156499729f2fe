#pragma once
// Orthographic camera. Screen points are pixels from the bottom-left of the screen; viewport
// points are 0..1 across the camera's own viewport rect; world z of a converted screen or
// viewport point is the camera's z plus the given z (the distance in front of it).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public SwitchableComponent {
public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera"; looked up again once the cached one is gone
    // or disabled. Null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    bool orthographic = true;
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    // Normalised viewport rect on the screen.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float depth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    static void ResetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
