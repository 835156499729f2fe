/*
 * Links a collider to the physics world and answers geometric questions without a physics step.
 * Enabling and disabling add and remove it there, while setters that alter the shape bump a
 * revision. WorldShape compares that revision and the transform's version with those of its cached
 * shape and rebuilds when either differs. Bounds, point tests and Distance all read this cache, so
 * they follow the current transform.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using physics2d::PhysicsWorld;

Collider2D::~Collider2D() {
    // Tied to rec_, not to the enabled state: with no record the destructor leaves the world
    // alone.
    if (rec_) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

// Nothing is rebuilt here, so several changes in a row cost one rebuild at the next WorldShape
// call.
void Collider2D::ShapeChanged() { ++shapeRevision_; }

void Collider2D::SetOffset(Vector2 o) {
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
        Debug::LogWarning(fmt::format("Collider2D on \"{}\": offset must be finite", gameObject()->name));
        return;
    }
    if (o.x == offset_.x && o.y == offset_.y) return;  // the same shape: nothing to rebuild
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // The outline is the same for a trigger, so the world is told directly and the shape revision
    // stays as it is.
    PhysicsWorld::Get().TriggerChanged(this);
}

// Needs no notice to the shape cache: friction() and bounciness() look the material up on each
// call.
void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

namespace {
// The first material found wins as a whole; friction and bounciness are never mixed from two
// sources. The pointer is borrowed from the collider or body, or refers to the static default, so
// it is never null but should not be kept.
const PhysicsMaterial2D* Effective(const Collider2D& c) {
    static const PhysicsMaterial2D def;
    if (c.sharedMaterial()) return c.sharedMaterial().get();
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->sharedMaterial()) return rb->sharedMaterial().get();
    return &def;
}
}  // namespace

float Collider2D::friction() const { return std::max(0.0f, Effective(*this)->friction); }
// Limited to 0..1, so 1.5 reads as 1; friction has a lower limit but no upper one.
float Collider2D::bounciness() const { return Mathf::Clamp01(Effective(*this)->bounciness); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

// The returned reference is to the cache itself, so a later call after a change overwrites what it
// shows. The revision starts at 1 and its cached copy at 0, which forces a build on the first
// call.
const physics2d::Shape2D& Collider2D::WorldShape() const {
    unsigned v = transform()->version();
    if (cachedRevision_ != shapeRevision_ || cachedVersion_ != v) {
        worldShape_ = {};
        BuildShape(physics2d::Affine2::Of(*transform()), worldShape_);
        cachedRevision_ = shapeRevision_;
        cachedVersion_ = v;
    }
    return worldShape_;
}

Bounds Collider2D::bounds() const {
    Vector3 pos = transform()->position();
    // This zero-size box is also the answer when the shape has no extent to report.
    Bounds b(pos, Vector3::zero());
    if (!isActiveAndEnabled()) return b;
    Vector2 mn, mx;
    if (!WorldShape().Aabb(mn, mx)) return b;
    b.SetMinMax({mn.x, mn.y, pos.z}, {mx.x, mx.y, pos.z});
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return false;
    return WorldShape().Contains(point);
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return point;
    const auto& s = WorldShape();
    if (s.Empty()) return point;
    return s.Closest(point);
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
    ColliderDistance2D out;
    if (!other || other->IsDestroyed() || !isActiveAndEnabled() || !other->isActiveAndEnabled()) return out;
    std::vector<std::unique_ptr<b2Shape>> sa, sb;
    physics2d::MakeB2Shapes(WorldShape(), sa);
    physics2d::MakeB2Shapes(other->WorldShape(), sb);
    if (sa.empty() || sb.empty()) return out;
    // Both shapes are already in world space, so identity transforms keep them from being moved
    // twice.
    b2Transform id;
    id.SetIdentity();
    float best = std::numeric_limits<float>::max();
    for (auto& a : sa)
        for (auto& b : sb) {
            b2DistanceInput in;
            in.proxyA.Set(a.get(), 0);
            in.proxyB.Set(b.get(), 0);
            in.transformA = id;
            in.transformB = id;
            // Counts the rounding radius of each shape, so the distance runs between the outer
            // surfaces, not the cores.
            in.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput d;
            b2Distance(&d, &cache, &in);
            // A collider may yield several convex pieces; the closest pair across all of them
            // gives the result.
            if (d.distance < best) {
                best = d.distance;
                out.pointA = {d.pointA.x, d.pointA.y};
                out.pointB = {d.pointB.x, d.pointB.y};
            }
        }
    out.isValid = true;
    out.distance = best;
    out.normal = (out.pointB - out.pointA).normalized();
    // b2Distance does not go below 0, so for separate shapes the answer is complete, but for
    // overlapping ones it says nothing about depth.
    if (best > 0) return out;
    // Touching or overlapping: the contact manifolds tell the depth.
    float deepest = 0;
    // Looks for the most negative separation over all pairs of pieces. Starting from 0 means that
    // shapes which merely touch keep the points and normal found above.
    for (auto& a : sa)
        for (auto& b : sb) {
            b2Manifold m;
            m.pointCount = 0;
            bool ca = a->GetType() == b2Shape::e_circle, cb = b->GetType() == b2Shape::e_circle;
            const b2Shape* A = a.get();
            const b2Shape* B = b.get();
            bool flip = false;
            if (ca && cb)
                b2CollideCircles(&m, static_cast<const b2CircleShape*>(A), id, static_cast<const b2CircleShape*>(B),
                                 id);
            else if (!ca && cb)
                b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(A), id,
                                          static_cast<const b2CircleShape*>(B), id);
            else if (ca && !cb) {
                // Box2D has this test in polygon-first order only, so the circle of this collider
                // goes second and flip records the swap.
                b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(B), id,
                                          static_cast<const b2CircleShape*>(A), id);
                flip = true;
            } else
                b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(A), id, static_cast<const b2PolygonShape*>(B),
                                  id);
            if (m.pointCount == 0) continue;
            b2WorldManifold wm;
            // The radii must follow the order used for the manifold, hence the exchange when
            // flipped.
            wm.Initialize(&m, id, flip ? B->m_radius : A->m_radius, id, flip ? A->m_radius : B->m_radius);
            for (int i = 0; i < m.pointCount; ++i)
                if (wm.separations[i] < deepest) {
                    deepest = wm.separations[i];
                    Vector2 n{wm.normal.x, wm.normal.y};
                    // The manifold normal points from its first shape to its second; negating it
                    // after a swap restores the direction from this collider to the other.
                    out.normal = flip ? -n : n;
                    Vector2 p{wm.points[i].x, wm.points[i].y};
                    // The contact point lies midway between the two surfaces. With deepest -0.2,
                    // normal (1, 0) and p at the origin, pointA is (0.1, 0) and pointB (-0.1, 0):
                    // each surface reaches 0.1 into the other shape.
                    out.pointA = p - out.normal * (deepest * 0.5f);
                    out.pointB = p + out.normal * (deepest * 0.5f);
                }
        }
    out.distance = deepest;
    out.isOverlapped = deepest < 0;
    return out;
}

}  // namespace engine
