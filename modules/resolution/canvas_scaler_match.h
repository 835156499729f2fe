#pragma once
// Switches a canvas between width and height matching with the playable area's shape.
#include "engine/core/behaviour.h"
#include "engine/ui/canvas_scaler.h"

namespace Morvo::Module::Resolution {

class CanvasScalerMatch : public engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::CanvasScaler> _canvasScaler;
};

}  // namespace Morvo::Module::Resolution
