/*
 * Keeps a circle's radius, replacing bad values by 0, and places the circle in world space when
 * the base class asks for its shape after a change.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    if (!(r >= 0) || !std::isfinite(r)) {
        Debug::LogWarning(
            fmt::format("CircleCollider2D on \"{}\": radius {} is invalid, using 0", gameObject()->name, r));
        r = 0;
    }
    if (r == radius_) return;  // the same shape: nothing to rebuild
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const {
    out.circle = true;
    out.center = m.Apply(offset());
    // A circle cannot become an ellipse: radius 0.5 with a ScaleMax of 3 gives 1.5 in every
    // direction.
    out.radius = radius_ * m.ScaleMax();
    out.paths.clear();
}

}  // namespace engine
