#pragma once
// Keeps a background camera at the main camera's size; its viewport stays untouched.
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace Morvo::Module::Resolution {

class BackgroundCameraAutoSize : public engine::Behaviour {
public:
    bool isRefreshUpdate = true;
    void SetRefreshUpdate(bool on) { isRefreshUpdate = on; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FollowMainCamera();
    engine::Ref<engine::Camera> _camera;
};

}  // namespace Morvo::Module::Resolution
