/*
 * Keeps a rectangle's size and edge radius and turns them into a world-space outline. The setters
 * repair bad input and call ShapeChanged when the stored value really changes; the base class then
 * calls BuildShape again the next time the world shape is asked for.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
    // The negated test also catches NaN, for which every comparison is false.
    if (!(s.x >= 0) || !(s.y >= 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) {
        Debug::LogWarning(
            fmt::format("BoxCollider2D on \"{}\": size ({}, {}) is invalid, clamped", gameObject()->name, s.x, s.y));
        // Each axis is repaired alone: (-2, 3) becomes (0, 3), and an infinite axis becomes 0.
        s = {std::isfinite(s.x) ? std::max(0.0f, s.x) : 0.0f, std::isfinite(s.y) ? std::max(0.0f, s.y) : 0.0f};
    }
    if (s.x == size_.x && s.y == size_.y) return;  // scripts that fit a box every frame rebuild nothing
    size_ = s;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
    if (!(r >= 0) || !std::isfinite(r)) {
        Debug::LogWarning(
            fmt::format("BoxCollider2D on \"{}\": edge radius {} is invalid, using 0", gameObject()->name, r));
        r = 0;
    }
    // Compared after the repair, so a bad radius on a box already at 0 warns but rebuilds nothing.
    if (r == edgeRadius_) return;
    edgeRadius_ = r;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const {
    out.circle = false;
    out.paths.clear();
    Vector2 h = size_ * 0.5f, o = offset();
    out.paths.push_back({m.Apply({o.x - h.x, o.y - h.y}), m.Apply({o.x + h.x, o.y - h.y}),
                         m.Apply({o.x + h.x, o.y + h.y}), m.Apply({o.x - h.x, o.y + h.y})});
    // One radius serves all corners, so uneven scale takes the larger factor.
    out.radius = edgeRadius_ * m.ScaleMax();
}

}  // namespace engine
