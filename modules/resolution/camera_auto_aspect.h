#pragma once
// Fits the main camera of a scene to the screen so that the design area shows whole.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace Morvo::Module::Resolution {

class CameraAutoAspect : public engine::Behaviour {
public:
    bool isRefreshPerUpdate = true;

    // The design area in pixels; the next refresh uses it.
    void SetSafetyArea(engine::Vector2 area);
    // One full fit: camera size and viewport, and the manager's playable size and resolution.
    void RefreshResolution();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _deviceSafetyArea;
    engine::Vector2 _gameRealSize;
    float _cameraOrthograpicSize = 0;
    float _cameraOrthograpicSizeWidth = 0;
};

}  // namespace Morvo::Module::Resolution
