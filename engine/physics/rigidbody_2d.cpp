/*
 * Carries a body's settings and motion between the component and its Box2D body. While rec_ is
 * set, motion is read from the Box2D body and the numeric setters forward to it; without a record,
 * getters fall back on the stored values or the transform, and settings wait in the fields.
 * Enabling and disabling register and unregister the component with PhysicsWorld. Changes that
 * disturb Box2D's mass data set massDirty, while forces and moves need a record to have any
 * effect.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics2d::PhysicsWorld;

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
void Warn(const Rigidbody2D* rb, const std::string& what) {
    Debug::LogWarning(fmt::format("Rigidbody2D on \"{}\": {}", rb->gameObject()->name, what));
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The world is reached only if a record is still held, so destroying an unregistered body does
    // not touch it.
    if (rec_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (t == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!rec_) return;
    b2Body* b = rec_->body;
    // Read before SetType, which zeroes the velocities of a body turned static and can shift the
    // linear one when it recomputes the center of mass. The block below puts them back for the
    // moving types.
    b2Vec2 v = b->GetLinearVelocity();
    float w = b->GetAngularVelocity();
    b->SetType(t == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
    if (t != RigidbodyType2D::Static) {
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        b->SetAwake(true);
    }
    // SetType recomputes the mass from the fixture densities, so mass_ has to be applied again.
    rec_->massDirty = true;
}

Vector2 Rigidbody2D::velocity() const {
    if (!rec_) return velocity_;
    b2Vec2 v = rec_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Warn(this, "velocity must be finite");
        return;
    }
    velocity_ = v;
    if (rec_) rec_->body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return rec_ ? rec_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (!std::isfinite(w)) {
        Warn(this, "angular velocity must be finite");
        return;
    }
    angularVelocity_ = w;
    // Box2D works in radians: 180 degrees per second is passed on as about 3.14.
    if (rec_) rec_->body->SetAngularVelocity(w * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
    if (!std::isfinite(s)) {
        Warn(this, "gravity scale must be finite");
        return;
    }
    gravityScale_ = s;
    if (rec_) {
        rec_->body->SetGravityScale(s);
        // Wakes a resting body so that it reacts to the new scale; a static body gets false.
        rec_->body->SetAwake(rec_->body->GetType() != b2_staticBody);
    }
}

void Rigidbody2D::SetMass(float m) {
    // Written as !(m > 0) so that NaN fails as well as zero and negatives; the old mass stays in
    // force.
    if (!(m > 0) || !std::isfinite(m)) {
        Warn(this, fmt::format("mass {} is invalid, keeping {}", m, mass_));
        return;
    }
    mass_ = m;
    if (rec_) PhysicsWorld::Get().ApplyMass(rec_);
}

void Rigidbody2D::SetDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) {
        // Unlike a bad mass, a bad drag is replaced, not ignored: -1, NaN and infinity all end up
        // as 0.
        Warn(this, fmt::format("drag {} is invalid, using 0", d));
        d = 0;
    }
    drag_ = d;
    if (rec_) rec_->body->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) {
        Warn(this, fmt::format("angular drag {} is invalid, using 0", d));
        d = 0;
    }
    angularDrag_ = d;
    if (rec_) rec_->body->SetAngularDamping(d);
}

void Rigidbody2D::SetConstraints(int flags) {
    // Bits outside FreezeAll are dropped: 12 becomes 4, rotation alone. Only the rotation bit is
    // passed to Box2D here; the position bits are just stored.
    constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
    if (!rec_) return;
    bool fixedRot = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    if (rec_->body->IsFixedRotation() != fixedRot) {
        // Called only on a real change, because it also zeroes the angular velocity and recomputes
        // the mass data.
        rec_->body->SetFixedRotation(fixedRot);
        rec_->massDirty = true;
    }
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (rec_) rec_->body->SetEnabled(on);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

Vector2 Rigidbody2D::position() const {
    if (!rec_) return Vector2(transform()->position());
    b2Vec2 p = rec_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!rec_) return transform()->eulerAngles().z;
    // Box2D does not wrap its angle, so a body that has turned twice around reports about 720, not
    // 0.
    return rec_->body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!Finite(f)) {
        Warn(this, "force must be finite");
        return;
    }
    if (!rec_) return;
    // An impulse changes the velocity by f / mass at once, while forces add up in the body until
    // the step. Passing true wakes a sleeping body, which would otherwise ignore them.
    if (mode == ForceMode2D::Impulse)
        rec_->body->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else
        rec_->body->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::MovePosition(Vector2 pos) {
    if (!Finite(pos)) {
        Warn(this, "MovePosition target must be finite");
        return;
    }
    if (!rec_) return;
    // Only the request is stored; another call before it is used replaces the target.
    rec_->hasMove = true;
    rec_->moveTarget = pos;
}

bool Rigidbody2D::IsSleeping() const { return rec_ ? !rec_->body->IsAwake() : true; }
void Rigidbody2D::Sleep() {
    if (rec_) rec_->body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
    if (rec_ && rec_->body->GetType() != b2_staticBody) rec_->body->SetAwake(true);
}

}  // namespace engine
