/*
 * Gives renderers without their own extent a zero-size box.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"

namespace engine {

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace engine
