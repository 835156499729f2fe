#pragma once
// A 2D body: the physics world moves its object (dynamic), or the object moves it
// (kinematic and static follow their transform, parents included, every fixed step;
// kinematic bodies also move by their own velocity).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

namespace physics2d {
struct BodyRec;
class PhysicsWorld;
}  // namespace physics2d

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Bit flags for Rigidbody2D::SetConstraints.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezePosition = 3;
    static constexpr int FreezeAll = 7;
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // May be switched at any time; velocities are kept except when turning static.
    void SetBodyType(RigidbodyType2D t);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSec);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // Mass of a dynamic body (the shapes' areas only decide its inertia). Must be > 0.
    float mass() const { return mass_; }
    void SetMass(float m);
    // Linear and angular damping (per second); negative values become 0 with a warning.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    // A body that is not simulated neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

    // Where the physics world has the body (the transform's place before the first step).
    Vector2 position() const;
    // Degrees.
    float rotation() const;

    // Force: applied over the next step; Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `pos` during the next fixed step, sweeping through what lies
    // between (for kinematic bodies driven by code).
    void MovePosition(Vector2 pos);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics2d::PhysicsWorld;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    std::shared_ptr<PhysicsMaterial2D> material_;
    physics2d::BodyRec* rec_ = nullptr;
};

}  // namespace engine
