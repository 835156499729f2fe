#pragma once
#include "engine/physics/collider_2d.h"

namespace engine {

// A circle around the offset. Under uneven scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // Negative radii are refused with a warning and become 0.
    void SetRadius(float r);
    void BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
