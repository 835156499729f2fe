/*
 * Fits the camera on its own object to the screen and publishes the result to the shared
 * ResolutionManager. Awake finds the camera, sets the default safety area and does the first fit;
 * Update repeats it while isRefreshPerUpdate is on.
 */
#include "modules/resolution/camera_auto_aspect.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "modules/resolution/resolution_fit.h"
#include "modules/resolution/resolution_manager.h"

namespace Morvo::Module::Resolution {

void CameraAutoAspect::Awake() {
    _camera = GetComponent<engine::Camera>();
    // Set before the first refresh, which would otherwise see an area without size and skip the
    // fit.
    SetSafetyArea({static_cast<float>(ResolutionManager::DEFAULT_SAFETY_AREA_WIDTH),
                   static_cast<float>(ResolutionManager::DEFAULT_SAFETY_AREA_HEIGHT)});
    RefreshResolution();
}

void CameraAutoAspect::Update() {
    if (isRefreshPerUpdate) RefreshResolution();
}

void CameraAutoAspect::SetSafetyArea(engine::Vector2 area) {
    _deviceSafetyArea = area;
    // The manager is shared, so it holds the area from the latest call.
    ResolutionManager::Instance()->currentSafetyArea = area;
}

void CameraAutoAspect::RefreshResolution() {
    if (!_camera) {
        engine::Debug::LogError("CameraAutoAspect: no camera on " + gameObject()->name);
        return;
    }
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // Returning here leaves the camera and the manager with the values of the last good fit.
    if (sw <= 0 || sh <= 0 || _deviceSafetyArea.x <= 0 || _deviceSafetyArea.y <= 0) {
        engine::Debug::LogError("CameraAutoAspect: screen or safety area has no size; fit skipped");
        return;
    }
    const ResolutionFit f = ComputeResolutionFit(sw, sh, _deviceSafetyArea);
    _cameraOrthograpicSize = f.cameraOrthographicSize;
    _cameraOrthograpicSizeWidth = f.cameraOrthographicSizeWidth;
    _gameRealSize = f.gameRealSize;
    auto* manager = ResolutionManager::Instance();
    manager->SetGameRealSize(f.gameRealSize);
    manager->SetGameRealResolution(f.gameRealResolution);
    _camera->SetRect(f.viewport);
    // The camera gets the final size; the other two sizes are only stored in this object.
    _camera->SetOrthographicSize(f.finalOrthographicSize);
}

}  // namespace Morvo::Module::Resolution
