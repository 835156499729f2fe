#pragma once
// The resolution module's zoom test: its button halves the main camera's size and back.
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Morvo::Module::Resolution {

class ZoomTest : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> label;

    // Bound to the button: a 1 s zoom, with the button off while it runs.
    void OnZoomInOut();

protected:
    void Awake() override;

private:
    void Label(const char* text);
    engine::Ref<engine::Camera> _camera;
    float _originalSize = 0;
    bool _zoomedIn = false;
};

// Registers "ResolutionZoomTest".
void RegisterResolutionScenes();

}  // namespace Morvo::Module::Resolution
