#include "engine/render/render_system.h"

#include "engine/core/systems.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void InstallRender() {
    // Audio runs right after LateUpdate and before any drawing, so trails sample there.
    Systems::Add(Phase::Audio, "render.trails", [] { TrailRenderer::UpdateAll(); });
    Systems::AddReset("render", [] {
        Screen::Reset();
        Camera::ResetAll();
        TrailRenderer::ResetAll();
        SpriteAtlas::ResetAll();
    });
}

}  // namespace engine
