#pragma once
// Base of the 2D colliders. A collider on an object (or below one) with a Rigidbody2D moves
// with that body; without a body it is fixed where its transform puts it, and moving the
// transform moves it (triggers see the move at the next physics step).
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

namespace physics2d {
struct ColliderRec;
class PhysicsWorld;
}  // namespace physics2d

class Collider2D : public SwitchableComponent {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // Null means the attached body's material, else the default (friction 0.4, no bounce).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
    // The effective friction and bounciness (collider's material, body's, or default).
    float friction() const;
    float bounciness() const;

    // The body this collider moves with (on its object or a parent), or null.
    Rigidbody2D* attachedRigidbody() const;

    // World-space axis-aligned bounds of the shape as the transform places it now. z is the
    // transform's z with no depth; tests use x and y. Empty (size 0 at the position) while
    // disabled or inactive.
    Bounds bounds() const;
    // Whether the shape, placed by the full current transform (position, rotation, scale
    // including mirroring, offset), contains the point. False while disabled or inactive.
    // Needs no physics step.
    bool OverlapPoint(Vector2 point) const;
    // Nearest point of the shape to `point` (the point itself when inside). The point
    // itself while disabled or inactive.
    Vector2 ClosestPoint(Vector2 point) const;
    // Closest points between this collider and another (invalid when either is disabled).
    ColliderDistance2D Distance(const Collider2D* other) const;

    // The shape in world space (for the physics world and queries).
    const physics2d::Shape2D& WorldShape() const;
    // The shape under a given placement of the collider's local space.
    virtual void BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const = 0;
    // Bumped when the shape's own values (size, radius, paths, offset) change.
    unsigned shapeRevision() const { return shapeRevision_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();

private:
    friend class physics2d::PhysicsWorld;
    Vector2 offset_;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;
    unsigned shapeRevision_ = 1;
    physics2d::ColliderRec* rec_ = nullptr;

    mutable physics2d::Shape2D worldShape_;
    mutable unsigned cachedVersion_ = 0;
    mutable unsigned cachedRevision_ = 0;
};

}  // namespace engine
