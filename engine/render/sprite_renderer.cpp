#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    Bounds local = sprite_->bounds();
    Vector3 mn = local.min(), mx = local.max();
    const Transform* t = transform();
    Bounds out(t->TransformPoint(mn), Vector3::zero());
    out.Encapsulate(t->TransformPoint({mx.x, mn.y, 0}));
    out.Encapsulate(t->TransformPoint({mn.x, mx.y, 0}));
    out.Encapsulate(t->TransformPoint({mx.x, mx.y, 0}));
    return out;
}

}  // namespace engine
