#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

// A rectangle of `size` centred on the offset, its corners rounded by `edgeRadius` (which
// grows the shape outwards).
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Negative sizes are refused with a warning and clamped to 0.
    void SetSize(Vector2 s);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    void BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
