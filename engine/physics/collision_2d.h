#pragma once
// What a contact callback or a query reports.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a solid contact, seen from the receiving object: `otherCollider` is the
// receiver's own collider, `collider` the one it touched; the normal points from the
// touched collider towards the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;
    float normalImpulse = 0;
    float tangentImpulse = 0;
    Vector2 relativeVelocity;
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

// A solid contact as delivered to OnCollisionEnter2D/Stay2D/Exit2D. `collider`,
// `rigidbody` and `gameObject()` are the other party; `otherCollider` and `otherRigidbody`
// are the receiver's own. Exit carries no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // Velocity of the other party relative to the receiver.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
    bool enabled = true;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Result of Physics2D::Raycast; false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

// Result of Collider2D::Distance: the closest points of two colliders. `distance` is
// negative by the depth of penetration when they overlap.
struct ColliderDistance2D {
    bool isValid = false;
    bool isOverlapped = false;
    float distance = 0;
    Vector2 pointA;  // on the collider asked
    Vector2 pointB;  // on the other
    Vector2 normal;  // from A towards B
};

}  // namespace engine
