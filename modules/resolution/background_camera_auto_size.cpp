/*
 * Copies the main camera's orthographic size at Start, then every Update while isRefreshUpdate is
 * on.
 */
#include "modules/resolution/background_camera_auto_size.h"

#include "engine/core/game_object.h"

namespace Morvo::Module::Resolution {

void BackgroundCameraAutoSize::Awake() { _camera = GetComponent<engine::Camera>(); }

void BackgroundCameraAutoSize::Start() { FollowMainCamera(); }

void BackgroundCameraAutoSize::Update() {
    if (isRefreshUpdate) FollowMainCamera();
}

void BackgroundCameraAutoSize::FollowMainCamera() {
    // Looked up anew each time, so a change of main camera is followed.
    engine::Camera* main = engine::Camera::main();
    if (main && _camera) _camera->SetOrthographicSize(main->orthographicSize());
}

}  // namespace Morvo::Module::Resolution
