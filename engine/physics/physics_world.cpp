/*
 * Keeps a Box2D world in step with the game's transforms and turns its contacts into callbacks and
 * query answers. Components register records here; Sync then finds each collider's body, builds
 * its fixtures in that body's frame and sets surfaces and masses. Simulate runs Sync, PreStep, the
 * Box2D step, PostStep, GatherTouches and Deliver in that order, since each works on what the one
 * before it left. Touching pairs of the last step and this one sit in two tables sorted by
 * collider ids, and comparing them yields enter, stay and exit. Queries call Sync first, so they
 * see transforms moved since the last step.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics2d {

namespace {

constexpr float kWeld = 0.5f * b2_linearSlop;  // Box2D merges vertices closer than this

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }

// Rebuild stores the record in the fixture's user data. The pointer holds as long as the fixture
// does, because a record's fixtures are destroyed before the record is deleted.
ColliderRec* RecOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

// Position and angle (radians) of a transform as a rigid frame seen from the front.
void FrameOf(const Transform& t, Vector2& pos, float& angle) {
    Vector3 p = t.position();
    // The angle comes from where the right axis ends up in the xy plane. An object turned half way
    // round its y axis has its right axis at (-1, 0), which reads as an angle of pi.
    Vector3 r = t.TransformDirection(Vector3::right());
    pos = {p.x, p.y};
    // A right axis pointing straight along z leaves nothing but rounding noise in x and y, so
    // atan2 would give an arbitrary angle; zero is used instead.
    angle = (std::fabs(r.x) < 1e-12f && std::fabs(r.y) < 1e-12f) ? 0.0f : std::atan2(r.y, r.x);
}

b2BodyType TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// A convex point set Box2D accepts without falling back to a default box.
bool UsableConvex(const std::vector<Vector2>& pts) {
    // The upper bound is Box2D's own vertex limit. Larger outlines are refused here, and
    // MakeB2Shapes then cuts them into triangles.
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    // Compares squared lengths: the limit is (2 * kWeld) squared, so two points must lie more than
    // one b2_linearSlop apart. This covers all pairs, not just neighbours, because Box2D welds any
    // two close vertices.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if ((pts[i] - pts[j]).sqrMagnitude() <= kWeld * kWeld * 4) return false;
    // Points on one line pass the distance test but enclose no area, so the area is checked as
    // well.
    return std::fabs(SignedArea(pts)) > 1e-5f && IsConvex(pts);
}

// The points must have passed UsableConvex. The radius rounds the polygon outwards, and skin is
// the least it may be.
std::unique_ptr<b2Shape> MakePolygon(const std::vector<Vector2>& pts, float radius, float skin) {
    std::vector<b2Vec2> v;
    v.reserve(pts.size());
    for (auto& p : pts) v.push_back(B2(p));
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v.data(), static_cast<int32>(v.size()));
    s->m_radius = std::max(radius, skin);
    return s;
}

// An out-of-range layer counts as layer 0. The result is used as a shift count and as an index
// into ignore_, so it has to stay within 0 to 31.
int LayerOf(const Collider2D* c) {
    int l = c->gameObject()->layer;
    return (l >= 0 && l < 32) ? l : 0;
}

}  // namespace

// Appends the shapes for s to out. A false result means some part was dropped, but the usable
// parts are still in out, so callers can go on with what they got.
bool MakeB2Shapes(const Shape2D& s, std::vector<std::unique_ptr<b2Shape>>& out, float skin) {
    if (s.circle) {
        // Written as a negated comparison so that a NaN radius is refused too.
        if (!(s.radius > 0) || !std::isfinite(s.radius)) return false;
        auto c = std::make_unique<b2CircleShape>();
        c->m_p = B2(s.center);
        c->m_radius = s.radius;
        out.push_back(std::move(c));
        return true;
    }
    bool ok = true;
    for (auto& path : s.paths) {
        // A path with fewer than three points has no area to fill. It is passed over without
        // turning the result false.
        if (path.size() < 3) continue;
        bool finite = std::all_of(path.begin(), path.end(),
                                  [](const Vector2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        if (!finite) {
            ok = false;
            continue;
        }
        // A usable convex outline stays one polygon, which is cheaper and has no inner edges for
        // things to catch on. Anything else goes through triangles.
        if (UsableConvex(path)) {
            out.push_back(MakePolygon(path, s.radius, skin));
            continue;
        }
        std::vector<std::array<Vector2, 3>> tris;
        // A failed triangulation is noted, yet the triangles it did deliver are still used below.
        if (!Triangulate(path, tris)) ok = false;
        size_t before = out.size();
        for (auto& t : tris) {
            std::vector<Vector2> pts{t[0], t[1], t[2]};
            // Slivers are left out one by one without a report; only a path that yields no shape
            // at all counts as a failure, which is what the size taken before the loop is for.
            if (UsableConvex(pts)) out.push_back(MakePolygon(pts, s.radius, skin));
        }
        if (out.size() == before) ok = false;
    }
    return ok;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* w = new PhysicsWorld();
    return *w;
}

PhysicsWorld::PhysicsWorld() { Reset(); }

// Drops all records and starts a fresh world with default settings. Components stay alive but
// unregistered: with rec_ null, a later RemoveCollider or RemoveBody returns at once, and
// AddCollider or AddBody can register them anew.
void PhysicsWorld::Reset() {
    for (ColliderRec* r : colliders_) {
        r->owner->rec_ = nullptr;
        delete r;
    }
    for (BodyRec* b : bodies_) {
        b->owner->rec_ = nullptr;
        delete b;
    }
    colliders_.clear();
    bodies_.clear();
    triggers_ = 0;
    touching_.clear();
    now_.clear();
    touchingPoints_.clear();
    nowPoints_.clear();
    touchingCount_ = nowCount_ = 0;
    approach_.clear();
    receiverRefs_.clear();
    receiverSlots_.clear();
    receiverUsed_ = 0;
    // Replacing the world frees the old one with its bodies and fixtures, so the loops above need
    // not destroy them singly. Filter and listener belong to a world and must be set again on the
    // new one.
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    gravity_ = {0, -9.81f};
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    queriesHitTriggers = true;
    attachDirty_ = false;
}

void PhysicsWorld::SetGravity(Vector2 g) {
    gravity_ = g;
    world_->SetGravity(B2(g));
    // A sleeping body does not feel gravity, so dynamic bodies are woken to notice the change.
    // Other bodies are given back the state they already have.
    for (BodyRec* b : bodies_) b->body->SetAwake(b->body->GetType() == b2_dynamicBody || b->body->IsAwake());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogWarning(fmt::format("Physics2D.IgnoreLayerCollision: layer out of range ({}, {})", a, b));
        return;
    }
    // Both directions are written, which keeps the matrix symmetric. LayersCollide relies on that
    // and looks up only one of them.
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Contacts that exist already were filtered under the old matrix. Refilter makes Box2D ask
    // ShouldCollide about them again at the next step.
    for (ColliderRec* r : colliders_)
        for (b2Fixture* f : r->fixtures) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignore_[a] >> b) & 1u;
}

bool PhysicsWorld::LayersCollide(const ColliderRec* a, const ColliderRec* b) const {
    return !((ignore_[a->layer] >> b->layer) & 1u);
}

// Box2D asks this before it pairs two fixtures. It stands in for the default filter, so categories
// and masks on fixtures have no effect; the layer matrix alone decides, apart from parts of the
// same collider, which never pair.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderRec* a = RecOf(fa);
    ColliderRec* b = RecOf(fb);
    if (!a || !b || a == b) return false;
    return LayersCollide(a, b);
}

// Box2D calls this during the step, before it solves a contact. An old manifold with points means
// the contact touched already. The velocity kept is that of B's body relative to A's, and
// GatherTouches looks it up by contact.
void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    // New contacts report the velocity they met with, not the one after the solver.
    if (oldManifold->pointCount > 0) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    approach_.emplace_back(contact, b->GetLinearVelocity() - a->GetLinearVelocity());
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    // A second registration is a no-op. Only the record is made here; the body and the fixtures
    // follow in Sync.
    if (c->rec_) return;
    auto* r = new ColliderRec();
    r->owner = c;
    r->id = c->GetInstanceID();
    r->go = c->gameObject();
    r->trigger = c->isTrigger();
    // Counts the trigger records. GatherTouches skips its own overlap search while the count is
    // zero, so RemoveCollider and TriggerChanged must keep it exact.
    triggers_ += r->trigger;
    r->layer = LayerOf(c);
    c->rec_ = r;
    colliders_.push_back(r);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    ColliderRec* r = c->rec_;
    if (!r) return;
    // Has to come first: fixtures are destroyed through their body, and r->body must still be set
    // so that the body's mass is marked for recalculation.
    DestroyFixtures(r);
    if (r->body) {
        auto& v = r->body->colliders;
        v.erase(std::remove(v.begin(), v.end(), r), v.end());
    }
    if (r->own) world_->DestroyBody(r->own);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), r), colliders_.end());
    triggers_ -= r->trigger;
    c->rec_ = nullptr;
    delete r;
}

// Creates the Box2D body from the transform and the values stored on the component, among them the
// velocity that RemoveBody saved. Angular velocity is in degrees on the component and in radians
// in Box2D.
void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->rec_) return;
    auto* r = new BodyRec();
    r->owner = rb;
    r->go = rb->gameObject();
    Vector2 pos;
    float angle;
    FrameOf(*rb->transform(), pos, angle);
    b2BodyDef bd;
    bd.type = TypeOf(rb->type_);
    bd.position = B2(pos);
    bd.angle = angle;
    bd.linearVelocity = B2(rb->velocity_);
    bd.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    bd.linearDamping = rb->drag_;
    bd.angularDamping = rb->angularDrag_;
    bd.gravityScale = rb->gravityScale_;
    bd.fixedRotation = (rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    bd.enabled = rb->simulated_;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(r);
    r->body = world_->CreateBody(&bd);
    // The body was just placed from this version of the transform, so the next Sync has no reason
    // to move it again.
    r->syncedVersion = rb->transform()->version();
    r->versionKnown = true;
    rb->rec_ = r;
    bodies_.push_back(r);
    ApplyMass(r);
    // Colliders on this object or below it may now belong to this body, so the next Sync looks up
    // the owner of every collider again.
    attachDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    BodyRec* r = rb->rec_;
    if (!r) return;
    // Keep the motion so a body switched off and on again carries on.
    rb->velocity_ = V2(r->body->GetLinearVelocity());
    rb->angularVelocity_ = r->body->GetAngularVelocity() * Mathf::Rad2Deg;
    // The fixtures must go while their body still exists, and the records must forget it before it
    // is deleted. Marked this way, the colliders find another body or get a static one of their
    // own in the next Sync.
    for (ColliderRec* c : r->colliders) {
        DestroyFixtures(c);
        c->body = nullptr;
        c->built = false;
        c->needsAttach = true;
    }
    world_->DestroyBody(r->body);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), r), bodies_.end());
    rb->rec_ = nullptr;
    delete r;
    // This sends all colliders through Attach at the next Sync, not just the ones that hung on
    // this body.
    attachDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider2D* c) {
    if (!c->rec_) return;
    // The difference of the two flags is 1, 0 or -1: turning a collider into a trigger adds 1 - 0,
    // turning it back adds 0 - 1, and a call without a change adds nothing.
    triggers_ += c->isTrigger() - c->rec_->trigger;
    c->rec_->trigger = c->isTrigger();
    // The flag is switched on the existing fixtures, so no rebuild is needed. Deliver sees the
    // changed kind of a lasting pair and reports an exit and an enter.
    for (b2Fixture* f : c->rec_->fixtures) f->SetSensor(c->isTrigger());
    if (b2Body* b = c->rec_->b2body()) b->SetAwake(true);
}

// ---- building ---------------------------------------------------------------------------

void PhysicsWorld::DestroyFixtures(ColliderRec* r) {
    for (b2Fixture* f : r->fixtures) f->GetBody()->DestroyFixture(f);
    r->fixtures.clear();
    // The new stamp voids remembered overlap results. Without it a new fixture allocated at a
    // freed address could be mistaken for the old one.
    r->stamp = ++stamp_;
    r->built = false;
    if (r->body) r->body->massDirty = true;
}

void PhysicsWorld::ApplySurface(ColliderRec* r) {
    // The collider's material, else its body's, else the default; as Collider2D::friction()
    // but without searching the hierarchy for the body.
    static const PhysicsMaterial2D kDefault;
    // This runs for every collider in every Sync, because a shared material can be edited without
    // the world being told.
    const PhysicsMaterial2D* m = r->owner->sharedMaterial().get();
    if (!m && r->body) m = r->body->owner->sharedMaterial().get();
    if (!m) m = &kDefault;
    // Negative friction counts as 0 and bounciness is held within 0 to 1, whatever the material
    // says.
    float fr = std::max(0.0f, m->friction), bo = Mathf::Clamp01(m->bounciness);
    bool changed = false;
    for (b2Fixture* f : r->fixtures) {
        if (f->GetFriction() != fr || f->GetRestitution() != bo) {
            f->SetFriction(fr);
            f->SetRestitution(bo);
            changed = true;
        }
    }
    // Box2D mixes friction and restitution into a contact when the contact begins and keeps the
    // result. After a change the body's existing contacts must be reset, or things already
    // touching would go on with the old values.
    if (!changed) return;
    if (b2Body* b = r->b2body())
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

// Replaces the collider's fixtures with ones built for rel, which maps the collider's space into
// the space of its body. The collider must have been attached before, since fixtures need a body.
void PhysicsWorld::Rebuild(ColliderRec* r, const Affine2& rel) {
    DestroyFixtures(r);
    Shape2D s;
    r->owner->BuildShape(rel, s);
    r->rel = rel;
    // Set before the early return below, so an empty shape counts as built and is not tried again
    // until something about it changes.
    r->built = true;
    b2Body* body = r->b2body();
    if (!body || s.Empty()) return;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    // The shapes are made on the left of the &&, so this happens whether or not a warning follows.
    // Remembering the revision limits the warning to one for each version of the shape.
    if (!MakeB2Shapes(s, shapes, b2_polygonRadius) && r->warnedRevision != r->owner->shapeRevision()) {
        r->warnedRevision = r->owner->shapeRevision();
        Debug::LogWarning(fmt::format(
            "Collider2D on \"{}\": part of the shape is degenerate or self-intersecting and takes no part in physics",
            r->owner->gameObject()->name));
    }
    b2FixtureDef fd;
    // With density 1, each fixture weighs as much as its area, which gives the right proportions
    // between them. ApplyMass then scales the sum to the mass of the body.
    fd.density = 1;
    fd.friction = 0;  // ApplySurface sets the real values right after
    fd.restitution = 0;
    fd.isSensor = r->owner->isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(r);
    for (auto& sh : shapes) {
        // Box2D copies the shape into the fixture, so the local shapes may go at the end of this
        // function.
        fd.shape = sh.get();
        r->fixtures.push_back(body->CreateFixture(&fd));
    }
    r->stamp = ++stamp_;
    if (r->body) r->body->massDirty = true;
}

// Hangs the collider on the body it belongs to now, or on a static body of its own when it has
// none. It only moves the record; the fixtures are rebuilt later in the same Sync.
void PhysicsWorld::Attach(ColliderRec* r) {
    r->needsAttach = false;
    Rigidbody2D* rb = r->owner->attachedRigidbody();
    BodyRec* want = rb ? rb->rec_ : nullptr;
    // Nothing to do when the collider is on the wanted body already, or when it needs none and has
    // its own. A new collider without a rigidbody has neither, so it goes on and gets a static
    // body.
    if (want == r->body && (want || r->own)) return;
    // Done before r->body changes, so that it is the old body whose mass is marked as out of date.
    DestroyFixtures(r);
    if (r->body) {
        auto& v = r->body->colliders;
        v.erase(std::remove(v.begin(), v.end(), r), v.end());
    }
    if (r->own) {
        world_->DestroyBody(r->own);
        r->own = nullptr;
    }
    r->body = want;
    if (want) {
        want->colliders.push_back(r);
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        Vector2 pos;
        float angle;
        FrameOf(*r->owner->transform(), pos, angle);
        bd.position = B2(pos);
        bd.angle = angle;
        r->own = world_->CreateBody(&bd);
    }
    r->built = false;
}

// Gives a dynamic body the mass its component asks for, spread the way its fixtures are. Setting
// the mass data directly is needed because Box2D would otherwise derive the mass from area and
// density.
void PhysicsWorld::ApplyMass(BodyRec* b) {
    b->massDirty = false;
    b2Body* body = b->body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float m = b->owner->mass_;
    if (md.mass > 0) {
        float cc = b2Dot(md.center, md.center);
        // Box2D gives the inertia about the body's origin. It is moved to the centre of mass,
        // scaled, and moved back. With mass 2, I 3, a centre 1 away and m 10: ic = (3 - 2 * 1) * 5
        // = 5, and I = 5 + 10 * 1 = 15.
        float ic = (md.I - md.mass * cc) * (m / md.mass);
        md.mass = m;
        md.I = ic + m * cc;
    } else {
        // Without fixtures to give a mass, the body acts as a point at its origin. Zero inertia
        // means that torques do not turn it.
        md.mass = m;
        md.center.SetZero();
        md.I = 0;
    }
    body->SetMassData(&md);
}

// Wakes the non-static bodies near the fixtures of b. A body asleep on a platform would otherwise
// not notice that the platform was moved or rebuilt. The boxes come from the broad phase, so some
// bodies that do not touch b are woken too.
void PhysicsWorld::WakeAround(b2Body* b) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) world_->QueryAABB(&waker, f->GetAABB(0));
}

// Brings Box2D up to date with the game objects. Bodies come first, because colliders are measured
// against their body's frame, and masses last, when the fixtures are settled. Unchanged objects
// cost little more than a version check, so queries can call this freely.
void PhysicsWorld::Sync() {
    if (attachDirty_) {
        for (ColliderRec* r : colliders_) r->needsAttach = true;
        attachDirty_ = false;
    }
    for (BodyRec* b : bodies_) {
        Transform* t = b->go->transform();
        unsigned v = t->version();
        if (b->versionKnown && v == b->syncedVersion) continue;
        Vector2 pos;
        float angle;
        FrameOf(*t, pos, angle);
        b2Vec2 cur = b->body->GetPosition();
        // The version also changes for things that do not concern the body, such as a move along
        // z. Comparing the frame itself avoids waking bodies for nothing.
        if (cur.x != pos.x || cur.y != pos.y || b->body->GetAngle() != angle) {
            b->body->SetTransform(B2(pos), angle);
            if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
            WakeAround(b->body);
        }
        b->syncedVersion = v;
        b->versionKnown = true;
    }
    for (ColliderRec* r : colliders_) {
        Collider2D* c = r->owner;
        if (r->needsAttach) Attach(r);
        Transform* ct = r->go->transform();
        // The layer is read afresh in every Sync. A change only needs the contacts filtered again,
        // not new fixtures.
        int layer = LayerOf(c);
        if (layer != r->layer) {
            r->layer = layer;
            for (b2Fixture* f : r->fixtures) f->Refilter();
        }
        unsigned v = ct->version();
        // Measuring is skipped while the fixtures stand and neither the transform nor the shape
        // has changed since it was last looked at.
        if (!r->built || v != r->seenVersion || c->shapeRevision() != r->seenRevision) {
            Affine2 world = Affine2::Of(*ct);
            Affine2 rel;
            if (r->body) {
                // The body keeps the cosine and sine of its angle, as cosf and sinf give them.
                const b2Transform& xf = r->body->body->GetTransform();
                // The collider as seen from its body: with the body at (5, 0) unturned and the
                // collider at (7, 1), the offset is (2, 1). It stays the same while both move
                // together, so no rebuild follows.
                rel = Affine2::FrameInverse(V2(xf.p), xf.q.c, xf.q.s) * world;
            } else {
                Vector2 pos;
                float angle;
                FrameOf(*ct, pos, angle);
                // The own body takes the collider's position and angle, so rel keeps only the
                // rest, such as scale. Moving or turning such a collider therefore moves its body
                // and leaves the fixtures as they are.
                rel = Affine2::FrameInverse(pos, angle) * world;
                b2Vec2 cur = r->own->GetPosition();
                if (cur.x != pos.x || cur.y != pos.y || r->own->GetAngle() != angle) {
                    r->own->SetTransform(B2(pos), angle);
                    WakeAround(r->own);
                }
            }
            // The tolerance lets rounding pass. r->rel is the value the fixtures were built with,
            // not the last one measured, so small drifts cannot add up unnoticed.
            if (!r->built || c->shapeRevision() != r->seenRevision || !rel.Near(r->rel, 1e-4f)) {
                Rebuild(r, rel);
                if (r->own) WakeAround(r->own);
            }
            r->seenVersion = v;
            r->seenRevision = c->shapeRevision();
        }
        ApplySurface(r);
    }
    // Done once after the collider pass, so a body with several changed colliders is calculated a
    // single time.
    for (BodyRec* b : bodies_)
        if (b->massDirty) ApplyMass(b);
}

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld::PreStep(float dt) {
    for (BodyRec* b : bodies_) {
        b2Body* body = b->body;
        // PostStep compares against this pose to see what the step moved, and puts frozen axes
        // back to it.
        b->prePos = body->GetPosition();
        b->preAngle = body->GetAngle();
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) {
            // A move asked of a static or disabled body is dropped here, so it does not happen by
            // surprise when the body is switched on later.
            b->hasMove = false;
            continue;
        }
        // A requested move becomes the velocity that covers the way in one step, so the body
        // pushes what it meets rather than jumping. From x = 2 to x = 3 with dt = 0.02 that is 50
        // units per second. The real velocity is kept for PostStep.
        if (b->hasMove && dt > 0) {
            b->savedVelocity = body->GetLinearVelocity();
            b2Vec2 target = B2(b->moveTarget);
            body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
            body->SetAwake(true);
        }
        // Comes after the move, so a frozen axis wins over a requested one.
        int k = b->owner->constraints_;
        if (k & RigidbodyConstraints2D::FreezeRotation) body->SetAngularVelocity(0);
        if (k & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
            b2Vec2 vel = body->GetLinearVelocity();
            if (k & RigidbodyConstraints2D::FreezePositionX) vel.x = 0;
            if (k & RigidbodyConstraints2D::FreezePositionY) vel.y = 0;
            body->SetLinearVelocity(vel);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (BodyRec* b : bodies_) {
        b2Body* body = b->body;
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        if (b->hasMove) {
            b->hasMove = false;
            // A kinematic body is put exactly on its target, which removes the rounding of
            // velocity times dt. A dynamic body stays where its contacts let it get to.
            if (body->GetType() == b2_kinematicBody) body->SetTransform(B2(b->moveTarget), body->GetAngle());
            body->SetLinearVelocity(b->savedVelocity);
        }
        int k = b->owner->constraints_;
        // Zeroing the velocity beforehand is not enough, since contacts can still push the body
        // during the step. The frozen axis goes back to where it was before the step, even after a
        // requested move.
        if (k & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 vel = body->GetLinearVelocity();
            if (k & RigidbodyConstraints2D::FreezePositionX) {
                p.x = b->prePos.x;
                vel.x = 0;
            }
            if (k & RigidbodyConstraints2D::FreezePositionY) {
                p.y = b->prePos.y;
                vel.y = 0;
            }
            if (p.x != body->GetPosition().x || p.y != body->GetPosition().y) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(vel);
        }
        // Write the motion back to the object.
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        // A body that did not move leaves its transform alone, so the version stays the same and
        // the next Sync can skip it.
        if (p.x == b->prePos.x && p.y == b->prePos.y && a == b->preAngle) continue;
        Transform* t = b->go->transform();
        const unsigned before = t->version();
        Vector3 old = t->position();
        // Box2D knows nothing of depth, so the object keeps its own z.
        t->SetPosition({p.x, p.y, old.z});
        // Only the change in angle is applied, on top of the present rotation. Writing the angle
        // itself would wipe out any tilt about the x or y axis.
        if (a != b->preAngle) {
            // Quaternion::AngleAxis about the forward axis, without normalising the axis.
            const float h = (a - b->preAngle) * Mathf::Rad2Deg * Mathf::Deg2Rad * 0.5f;
            const float sn = std::sin(h);
            const Quaternion spin{0.0f * sn, 0.0f * sn, sn, std::cos(h)};
            t->SetRotation(spin * t->rotation());
        }
        // Records the world's own write. Otherwise the next Sync would take it for a move made by
        // the game and place the body again.
        b->syncedVersion = t->version();
        b->versionKnown = true;
        // A root moved as a whole carries the colliders on it rigidly: their fixtures still
        // fit, so the next sync need not measure them again (it would see rounding only).
        if (!t->parent())
            for (ColliderRec* c : b->colliders)
                if (c->built && c->seenVersion == before && c->go == b->go) c->seenVersion = b->syncedVersion;
    }
}

// Hands out the next entry and reuses those of earlier steps to save allocations. The caller fills
// in key, colliders and bodies. The reference holds only until the next call, which may grow now_.
PhysicsWorld::Touch& PhysicsWorld::NextTouch() {
    if (nowCount_ == now_.size()) now_.emplace_back();
    Touch& t = now_[nowCount_++];
    t.trigger = false;
    t.relativeVelocity = Vector2();
    t.pointsBegin = static_cast<uint32_t>(nowPoints_.size());
    t.pointsCount = 0;
    return t;
}

// Fills now_ with one entry for each touching pair, sorted by key, from Box2D's contacts and from
// an overlap search of its own for triggers.
void PhysicsWorld::GatherTouches() {
    found_.clear();
    auto find = [&](ColliderRec* ra, ColliderRec* rb, b2Contact* c) {
        // The lower id always goes first, so a pair has the same key however Box2D orders its
        // fixtures. Ids 9 and 4 become the key (4, 9) with swapped set, which later turns normals
        // and velocities round.
        const bool swapped = ra->id > rb->id;
        if (swapped) std::swap(ra, rb);
        found_.push_back({Key{ra->id, rb->id}, static_cast<uint32_t>(found_.size()), c, ra, rb, swapped});
    };
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        ColliderRec* ra = RecOf(c->GetFixtureA());
        ColliderRec* rb = RecOf(c->GetFixtureB());
        if (!ra || !rb || ra == rb) continue;
        find(ra, rb, c);
    }
    // The solver only pairs shapes when one body is dynamic; triggers must also see
    // colliders moved by their transforms, so test the remaining trigger pairs here.
    struct Finder : b2QueryCallback {
        b2Fixture* self = nullptr;
        std::vector<b2Fixture*>* hits = nullptr;
        // Dynamic bodies are left out because Box2D has contacts for those pairs already.
        // Returning true keeps the query going.
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self->GetBody() && f->GetBody()->GetType() != b2_dynamicBody &&
                f->GetBody()->IsEnabled())
                hits->push_back(f);
            return true;
        }
    } finder;
    finder.hits = &hits_;
    for (size_t i = 0; triggers_ > 0 && i < colliders_.size(); ++i) {
        ColliderRec* r = colliders_[i];
        if (!r->trigger || r->fixtures.empty()) continue;
        b2Body* body = r->b2body();
        // Triggers on dynamic bodies are covered by the contact list above.
        if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : r->fixtures) {
            finder.self = f;
            hits_.clear();
            world_->QueryAABB(&finder, f->GetAABB(0));
            for (b2Fixture* g : hits_) {
                ColliderRec* o = RecOf(g);
                if (!o || o == r || !LayersCollide(r, o)) continue;
                if (!Overlaps(r, f, o, g)) continue;
                // Two such triggers find each other, so their pair is entered twice. The grouping
                // by key below makes one touch of it.
                find(r, o, nullptr);
            }
        }
        // The results of this step become the memory for the next one, and the old memory is
        // emptied for reuse.
        std::swap(r->overlaps, r->overlapsNext);
        r->overlapsNext.clear();
        r->overlapCursor = 0;
    }
    // Grouped by pair, each pair's contacts in the order they were found.
    std::sort(found_.begin(), found_.end(),
              [](const Found& x, const Found& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    // Sorted by contact for the binary search below. std::less gives a valid order even for
    // pointers to unrelated objects.
    std::sort(approach_.begin(), approach_.end(),
              [](const auto& x, const auto& y) { return std::less<b2Contact*>()(x.first, y.first); });
    nowCount_ = 0;
    nowPoints_.clear();
    for (size_t i = 0; i < found_.size(); ++i) {
        const Found& f = found_[i];
        if (i == 0 || found_[i - 1].key != f.key) {
            Touch& t = NextTouch();
            t.key = f.key;
            t.a = f.a->owner;
            t.b = f.b->owner;
            // A collider on a static body of its own has no rigidbody, so the reference stays
            // empty.
            t.bodyA = f.a->body ? Ref<Rigidbody2D>(f.a->body->owner) : Ref<Rigidbody2D>();
            t.bodyB = f.b->body ? Ref<Rigidbody2D>(f.b->body->owner) : Ref<Rigidbody2D>();
        }
        Touch& t = now_[nowCount_ - 1];
        b2Contact* c = f.contact;
        if (!c) {
            t.trigger = true;
            continue;
        }
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // A pair counts as a trigger pair as soon as one of its contacts involves a sensor.
        // Sensors have no contact points, so there is nothing more to read from them.
        t.trigger = t.trigger || fa->IsSensor() || fb->IsSensor();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Box2D's normal points from fixture A to fixture B.
        float sign = f.swapped ? -1.0f : 1.0f;
        for (int k = 0; k < m->pointCount; ++k) {
            ContactPoint2D p;
            p.point = V2(wm.points[k]);
            p.normal = V2(wm.normal) * sign;
            p.separation = wm.separations[k];
            p.normalImpulse = m->points[k].normalImpulse;
            p.tangentImpulse = m->points[k].tangentImpulse;
            b2Vec2 rv =
                bb->GetLinearVelocityFromWorldPoint(wm.points[k]) - ba->GetLinearVelocityFromWorldPoint(wm.points[k]);
            p.relativeVelocity = V2(rv) * sign;
            // The pair's contacts follow each other in found_, so its points lie side by side and
            // pointsBegin with pointsCount is enough to find them.
            nowPoints_.push_back(p);
            ++t.pointsCount;
        }
        auto ap = std::lower_bound(approach_.begin(), approach_.end(), c,
                                   [](const auto& x, b2Contact* k) { return std::less<b2Contact*>()(x.first, k); });
        b2Vec2 rv =
            ap != approach_.end() && ap->first == c ? ap->second : bb->GetLinearVelocity() - ba->GetLinearVelocity();
        // A contact that began in this step uses the velocity PreSolve noted; one that lasted uses
        // the present velocities. When a pair has several contacts, the value of the last one
        // stays.
        t.relativeVelocity = V2(rv) * sign;
    }
}

namespace {
// Compares exactly, without a tolerance: the slightest movement makes the overlap test run again.
bool SameTransform(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}
}  // namespace

// The exact overlap test of a trigger's fixture with another, remembered from the last step
// while neither fixture was rebuilt and neither body moved: triggers lying still over many
// colliders (drop areas, screen bounds) would otherwise repeat the same tests every step.
bool PhysicsWorld::Overlaps(ColliderRec* r, b2Fixture* f, ColliderRec* o, b2Fixture* g) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Transform& xg = g->GetBody()->GetTransform();
    auto matches = [&](const OverlapMemo& m) {
        // Addresses alone would not do, since a rebuilt fixture can land at the address of its
        // predecessor. The stamps tell them apart.
        return m.self == f && m.other == g && m.otherRec == o && m.selfStamp == r->stamp && m.otherStamp == o->stamp &&
               SameTransform(m.xfSelf, xf) && SameTransform(m.xfOther, xg);
    };
    const OverlapMemo* hit = nullptr;
    // The broad phase reports the same fixtures in the same order while nothing moves.
    if (r->overlapCursor < r->overlaps.size() && matches(r->overlaps[r->overlapCursor])) {
        hit = &r->overlaps[r->overlapCursor];
    } else {
        // Reached when the order has changed or something moved; the whole memory is searched
        // before the test is run again.
        for (const OverlapMemo& m : r->overlaps)
            if (matches(m)) {
                hit = &m;
                break;
            }
    }
    bool overlap;
    if (hit) {
        overlap = hit->overlap;
        // Points behind the entry just used, so the next call can expect its match there and skip
        // the search.
        r->overlapCursor = static_cast<size_t>(hit - r->overlaps.data()) + 1;
    } else {
        // Circles and polygons consist of a single child, hence the index 0 for both.
        overlap = b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, xg);
    }
    r->overlapsNext.push_back({f, g, o, r->stamp, o->stamp, xf, xg, overlap});
    return overlap;
}

namespace {
// Mixes the address so that neighbouring objects spread over the table. The mask must be the table
// size less one, with a size that is a power of two.
size_t SlotOf(const GameObject* go, size_t mask) {
    auto h = reinterpret_cast<uintptr_t>(go);
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 20) & mask;
}
}  // namespace

// Behaviours receiving a callback for a collider: those on its object, and those on its
// body's object when the body sits higher up. Looked up once per object and step.
void PhysicsWorld::AddReceivers(const GameObject* go, std::vector<uint32_t>& out) {
    // Keeps the table at most half full, so that a probe always ends at a free slot. With 64 slots
    // it grows once 32 are in use, as 64 < 2 * 33.
    if (receiverSlots_.size() < 2 * (receiverUsed_ + 1)) {
        // Grow (rare: the table keeps its size between steps) and put back this step's entries.
        std::vector<ReceiverSlot> old = std::move(receiverSlots_);
        // Starting at 64 and doubling keeps the size a power of two, as the mask requires.
        receiverSlots_.assign(std::max<size_t>(64, old.size() * 2), ReceiverSlot{});
        const size_t mask = receiverSlots_.size() - 1;
        for (const ReceiverSlot& s : old) {
            if (s.stamp != receiverStamp_ || !s.go) continue;
            size_t i = SlotOf(s.go, mask);
            while (receiverSlots_[i].stamp == receiverStamp_ && receiverSlots_[i].go) i = (i + 1) & mask;
            receiverSlots_[i] = s;
        }
    }
    const size_t mask = receiverSlots_.size() - 1;
    size_t i = SlotOf(go, mask);
    while (receiverSlots_[i].stamp == receiverStamp_ && receiverSlots_[i].go != go) i = (i + 1) & mask;
    ReceiverSlot& slot = receiverSlots_[i];
    // A slot with an older stamp counts as free, so this is the first lookup of the object in this
    // step. Its Behaviours are listed once; any added by a callback later on have to wait for the
    // next step.
    if (slot.stamp != receiverStamp_) {
        slot.go = go;
        slot.stamp = receiverStamp_;
        slot.begin = static_cast<uint32_t>(receiverRefs_.size());
        for (auto& comp : go->components())
            if (auto* b = detail::ComponentAs<Behaviour>(comp.get())) receiverRefs_.emplace_back(b);
        slot.count = static_cast<uint32_t>(receiverRefs_.size()) - slot.begin;
        ++receiverUsed_;
    }
    // Hands out indices, not pointers: receiverRefs_ may grow, and a Behaviour may be destroyed
    // before its turn comes.
    for (uint32_t k = slot.begin; k < slot.begin + slot.count; ++k)
        if (Behaviour* b = receiverRefs_[k].get(); b && b->isActiveAndEnabled()) out.push_back(k);
}

namespace {
enum class Kind { Enter, Stay, Exit };
}  // namespace

void PhysicsWorld::Deliver() {
    events_.clear();
    // Events point into touching_ and now_, so neither table may change before the delivery ends.
    auto push = [&](Kind k, const Touch& t) { events_.push_back({static_cast<int>(k), &t}); };
    // One ordered pass over both tables: per pair, an exit comes before an enter.
    size_t oi = 0, ni = 0;
    // Both tables are sorted by key, so one merge finds the differences. If the last step had
    // (1,2) and (3,4), and this one has (3,4) and (5,6), the events are an exit, a stay and an
    // enter.
    while (oi < touchingCount_ || ni < nowCount_) {
        if (ni == nowCount_ || (oi < touchingCount_ && touching_[oi].key < now_[ni].key)) {
            push(Kind::Exit, touching_[oi++]);
        } else if (oi == touchingCount_ || now_[ni].key < touching_[oi].key) {
            push(Kind::Enter, now_[ni++]);
        } else {
            // The pair still touches but has changed between trigger and collision. The exit uses
            // the old entry and the enter the new one, so each goes to the matching kind of
            // callback.
            if (touching_[oi].trigger != now_[ni].trigger) {
                push(Kind::Exit, touching_[oi]);
                push(Kind::Enter, now_[ni]);
            } else {
                push(Kind::Stay, now_[ni]);
            }
            ++oi;
            ++ni;
        }
    }
    // Callbacks may destroy, disable or move anything: every use is re-checked.
    ++receiverStamp_;
    if (receiverStamp_ == 0) {  // wrapped: no slot may look current
        for (ReceiverSlot& s : receiverSlots_) s.stamp = 0;
        receiverStamp_ = 1;
    }
    receiverUsed_ = 0;
    receiverRefs_.clear();
    Collision2D& col = collision_;
    for (const DeliverEvent& e : events_) {
        const Touch& t = *e.touch;
        const Kind kind = static_cast<Kind>(e.kind);
        // Each event is told to both sides, first to the collider with the lower id.
        for (int s = 0; s < 2; ++s) {
            Collider2D* self = s == 0 ? t.a.get() : t.b.get();
            Collider2D* other = s == 0 ? t.b.get() : t.a.get();
            // When a collider has been destroyed, the survivor gets no callback either, not even
            // an exit.
            if (!self || !other) continue;
            Rigidbody2D* selfBody = s == 0 ? t.bodyA.get() : t.bodyB.get();
            Rigidbody2D* otherBody = s == 0 ? t.bodyB.get() : t.bodyA.get();
            receivers_.clear();
            AddReceivers(self->gameObject(), receivers_);
            if (selfBody && selfBody->gameObject() != self->gameObject())
                AddReceivers(selfBody->gameObject(), receivers_);
            if (receivers_.empty()) continue;
            // One Collision2D is reused for all events, so whatever the last one left is cleared
            // first.
            col.collider = col.otherCollider = nullptr;
            col.rigidbody = col.otherRigidbody = nullptr;
            col.relativeVelocity = Vector2();
            col.contacts.clear();
            if (!t.trigger) {
                col.collider = other;
                col.otherCollider = self;
                col.rigidbody = otherBody;
                col.otherRigidbody = selfBody;
                float sign = s == 0 ? 1.0f : -1.0f;  // normals point towards the receiver
                // The stored value is b relative to a. With the sign, each side gets the velocity
                // of the other collider relative to itself.
                col.relativeVelocity = t.relativeVelocity * sign;
                // An exit comes from the last step's table, whose point indices do not refer to
                // nowPoints_. It is delivered without contacts.
                if (kind != Kind::Exit) {
                    for (uint32_t k = 0; k < t.pointsCount; ++k) {
                        ContactPoint2D p = nowPoints_[t.pointsBegin + k];
                        // The stored normal points from a to b. For a it is turned round and for b
                        // it stays, so it points at the receiver in both cases.
                        p.normal = p.normal * -sign;
                        p.relativeVelocity = p.relativeVelocity * sign;
                        p.collider = other;
                        p.otherCollider = self;
                        p.rigidbody = otherBody;
                        p.otherRigidbody = selfBody;
                        col.contacts.push_back(p);
                    }
                }
            }
            const Ref<Rigidbody2D>& selfBodyRef = s == 0 ? t.bodyA : t.bodyB;
            const Ref<Rigidbody2D>& otherBodyRef = s == 0 ? t.bodyB : t.bodyA;
            for (uint32_t index : receivers_) {
                // Checked again right before the call, because an earlier callback may have
                // destroyed or disabled this Behaviour.
                Behaviour* b = receiverRefs_[index].get();
                if (!b || !b->isActiveAndEnabled()) continue;
                // Either collider went away in a callback: the contact is over for this side.
                if (!t.a || !t.b) break;
                if (!t.trigger) {
                    // A body may have gone meanwhile: later receivers read null, not freed memory.
                    col.rigidbody = otherBodyRef.get();
                    col.otherRigidbody = selfBodyRef.get();
                    for (ContactPoint2D& p : col.contacts) {
                        p.rigidbody = col.rigidbody;
                        p.otherRigidbody = col.otherRigidbody;
                    }
                }
                if (t.trigger) {
                    switch (kind) {
                        case Kind::Enter: b->OnTriggerEnter2D(other); break;
                        case Kind::Stay: b->OnTriggerStay2D(other); break;
                        case Kind::Exit: b->OnTriggerExit2D(other); break;
                    }
                } else {
                    switch (kind) {
                        case Kind::Enter: b->OnCollisionEnter2D(col); break;
                        case Kind::Stay: b->OnCollisionStay2D(col); break;
                        case Kind::Exit: b->OnCollisionExit2D(col); break;
                    }
                }
            }
        }
    }
    receivers_.clear();
}

void PhysicsWorld::Simulate(float dt) {
    // The negated test also catches NaN, which would spoil every position in the world.
    if (!(dt > 0) || !std::isfinite(dt)) {
        Debug::LogWarning(fmt::format("Physics2D: step of {} s skipped", dt));
        return;
    }
    if (delivering_) {
        // A callback stepping the world again would pull the tables from under the delivery.
        Debug::LogWarning("Physics2D: a step from inside a contact callback is skipped");
        return;
    }
    Sync();
    PreStep(dt);
    approach_.clear();
    // The numbers are Box2D's velocity and position iterations: more of them make stacks firmer
    // and the step slower.
    world_->Step(dt, 8, 3);
    PostStep();
    GatherTouches();
    delivering_ = true;
    Deliver();
    delivering_ = false;
    // Swapping makes this step's table the one to compare with next time, and keeps the storage of
    // both. The points move along, since the entries index into them.
    std::swap(touching_, now_);
    std::swap(touchingPoints_, nowPoints_);
    touchingCount_ = nowCount_;
    nowCount_ = 0;
    // The entries hold raw contact pointers, which mean nothing once Box2D has freed the contacts.
    approach_.clear();
}

// ---- queries ----------------------------------------------------------------------------

bool PhysicsWorld::QueryAccepts(const ColliderRec* r, int mask) const {
    // The layer tested is the one in the record, which is current because the queries call Sync
    // first.
    if (!r || !r->owner->isActiveAndEnabled()) return false;
    if (!queriesHitTriggers && r->owner->isTrigger()) return false;
    // Bit n of the mask stands for layer n, so a mask of 5 accepts layers 0 and 2. The cast keeps
    // the shift free of the sign bit that AllLayers sets.
    return (static_cast<unsigned>(mask) >> r->layer) & 1u;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 p, int mask) {
    Sync();
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            hits.push_back(f);
            return true;
        }
    } q;
    // A tiny box picks the candidates in the broad phase; the collider's own test then decides
    // exactly.
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world_->QueryAABB(&q, box);
    Collider2D* best = nullptr;
    for (b2Fixture* f : q.hits) {
        ColliderRec* r = RecOf(f);
        if (!QueryAccepts(r, mask)) continue;
        // Ids stand for the order of creation, so the lowest wins. Checking this first saves the
        // exact test for later colliders and for further fixtures of the best one.
        if (best && best->GetInstanceID() <= r->owner->GetInstanceID()) continue;
        if (r->owner->OverlapPoint(p)) best = r->owner;
    }
    return best;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 c, float radius, int mask) {
    // A radius of 0 is allowed; negative, infinite and NaN values are refused.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Debug::LogWarning(fmt::format("Physics2D.OverlapCircle: invalid radius {}", radius));
        return nullptr;
    }
    Sync();
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            hits.push_back(f);
            return true;
        }
    } q;
    b2AABB box;
    box.lowerBound = {c.x - radius, c.y - radius};
    box.upperBound = {c.x + radius, c.y + radius};
    world_->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_p.SetZero();
    // A zero radius becomes a very small one, so the shape handed to Box2D has some extent.
    circle.m_radius = std::max(radius, 1e-6f);
    b2Transform xf(B2(c), b2Rot(0));
    Collider2D* best = nullptr;
    for (b2Fixture* f : q.hits) {
        ColliderRec* r = RecOf(f);
        if (!QueryAccepts(r, mask)) continue;
        if (best && best->GetInstanceID() <= r->owner->GetInstanceID()) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) best = r->owner;
    }
    return best;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 dir, float distance, int mask) {
    RaycastHit2D hit;
    Vector2 d = dir.normalized();
    // A zero direction, a distance that is not positive or an origin that is not finite gives an
    // empty hit.
    if (d.sqrMagnitude() == 0 || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    // Box2D needs a finite end point, so an unlimited ray, or one longer than this, stops at 1e5
    // units.
    float len = std::min(distance, 1e5f);
    Sync();
    struct Q : b2RayCastCallback {
        PhysicsWorld* w;
        int mask;
        ColliderRec* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // The return value steers Box2D: -1 ignores the fixture and goes on, while fr cuts the ray
        // off at this hit. Later reports are therefore no farther away, and the last one accepted
        // is the nearest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            ColliderRec* r = RecOf(f);
            if (!w->QueryAccepts(r, mask)) return -1;
            // At equal distance the collider created first is kept, whatever order Box2D reports
            // them in.
            if (best && fr == fraction && best->owner->GetInstanceID() < r->owner->GetInstanceID()) return fr;
            best = r;
            point = p;
            normal = n;
            fraction = fr;
            return fr;
        }
    } q;
    q.w = this;
    q.mask = mask;
    world_->RayCast(&q, B2(origin), B2(origin + d * len));
    if (!q.best) return hit;
    hit.collider = q.best->owner;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.point = V2(q.point);
    hit.normal = V2(q.normal);
    // The fraction refers to the distance asked for, not to the shortened ray. With distance
    // 200000 the ray is 100000 long, and a hit half way along gives distance 50000 and fraction
    // 0.25. For an infinite distance it refers to the shortened ray.
    hit.fraction = q.fraction * len / (std::isfinite(distance) ? distance : len);
    hit.distance = q.fraction * len;
    return hit;
}

}  // namespace engine::physics2d
