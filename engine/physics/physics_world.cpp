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

ColliderRec* RecOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

// Position and angle (radians) of a transform as a rigid frame seen from the front.
void FrameOf(const Transform& t, Vector2& pos, float& angle) {
    Vector3 p = t.position();
    Vector3 r = t.TransformDirection(Vector3::right());
    pos = {p.x, p.y};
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
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if ((pts[i] - pts[j]).sqrMagnitude() <= kWeld * kWeld * 4) return false;
    return std::fabs(SignedArea(pts)) > 1e-5f && IsConvex(pts);
}

std::unique_ptr<b2Shape> MakePolygon(const std::vector<Vector2>& pts, float radius, float skin) {
    std::vector<b2Vec2> v;
    v.reserve(pts.size());
    for (auto& p : pts) v.push_back(B2(p));
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v.data(), static_cast<int32>(v.size()));
    s->m_radius = std::max(radius, skin);
    return s;
}

int LayerOf(const Collider2D* c) {
    int l = c->gameObject()->layer;
    return (l >= 0 && l < 32) ? l : 0;
}

}  // namespace

bool MakeB2Shapes(const Shape2D& s, std::vector<std::unique_ptr<b2Shape>>& out, float skin) {
    if (s.circle) {
        if (!(s.radius > 0) || !std::isfinite(s.radius)) return false;
        auto c = std::make_unique<b2CircleShape>();
        c->m_p = B2(s.center);
        c->m_radius = s.radius;
        out.push_back(std::move(c));
        return true;
    }
    bool ok = true;
    for (auto& path : s.paths) {
        if (path.size() < 3) continue;
        bool finite = std::all_of(path.begin(), path.end(), [](const Vector2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        if (!finite) { ok = false; continue; }
        if (UsableConvex(path)) {
            out.push_back(MakePolygon(path, s.radius, skin));
            continue;
        }
        std::vector<std::array<Vector2, 3>> tris;
        if (!Triangulate(path, tris)) ok = false;
        size_t before = out.size();
        for (auto& t : tris) {
            std::vector<Vector2> pts{t[0], t[1], t[2]};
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
    touching_.clear();
    approach_.clear();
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
    for (BodyRec* b : bodies_) b->body->SetAwake(b->body->GetType() == b2_dynamicBody || b->body->IsAwake());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogWarning(fmt::format("Physics2D.IgnoreLayerCollision: layer out of range ({}, {})", a, b));
        return;
    }
    if (ignore) { ignore_[a] |= 1u << b; ignore_[b] |= 1u << a; }
    else { ignore_[a] &= ~(1u << b); ignore_[b] &= ~(1u << a); }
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

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderRec* a = RecOf(fa);
    ColliderRec* b = RecOf(fb);
    if (!a || !b || a == b) return false;
    return LayersCollide(a, b);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    // New contacts report the velocity they met with, not the one after the solver.
    if (oldManifold->pointCount > 0) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    approach_.emplace(contact, b->GetLinearVelocity() - a->GetLinearVelocity());
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->rec_) return;
    auto* r = new ColliderRec();
    r->owner = c;
    r->layer = LayerOf(c);
    c->rec_ = r;
    colliders_.push_back(r);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    ColliderRec* r = c->rec_;
    if (!r) return;
    DestroyFixtures(r);
    if (r->body) {
        auto& v = r->body->colliders;
        v.erase(std::remove(v.begin(), v.end(), r), v.end());
    }
    if (r->own) world_->DestroyBody(r->own);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), r), colliders_.end());
    c->rec_ = nullptr;
    delete r;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->rec_) return;
    auto* r = new BodyRec();
    r->owner = rb;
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
    r->syncedVersion = rb->transform()->version();
    r->versionKnown = true;
    rb->rec_ = r;
    bodies_.push_back(r);
    ApplyMass(r);
    attachDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    BodyRec* r = rb->rec_;
    if (!r) return;
    // Keep the motion so a body switched off and on again carries on.
    rb->velocity_ = V2(r->body->GetLinearVelocity());
    rb->angularVelocity_ = r->body->GetAngularVelocity() * Mathf::Rad2Deg;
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
    attachDirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider2D* c) {
    if (!c->rec_) return;
    for (b2Fixture* f : c->rec_->fixtures) f->SetSensor(c->isTrigger());
    if (b2Body* b = c->rec_->b2body()) b->SetAwake(true);
}

// ---- building ---------------------------------------------------------------------------

void PhysicsWorld::DestroyFixtures(ColliderRec* r) {
    for (b2Fixture* f : r->fixtures) f->GetBody()->DestroyFixture(f);
    r->fixtures.clear();
    r->built = false;
    if (r->body) r->body->massDirty = true;
}

void PhysicsWorld::ApplySurface(ColliderRec* r) {
    // The collider's material, else its body's, else the default; as Collider2D::friction()
    // but without searching the hierarchy for the body.
    static const PhysicsMaterial2D kDefault;
    const PhysicsMaterial2D* m = r->owner->sharedMaterial().get();
    if (!m && r->body) m = r->body->owner->sharedMaterial().get();
    if (!m) m = &kDefault;
    float fr = std::max(0.0f, m->friction), bo = Mathf::Clamp01(m->bounciness);
    bool changed = false;
    for (b2Fixture* f : r->fixtures) {
        if (f->GetFriction() != fr || f->GetRestitution() != bo) {
            f->SetFriction(fr);
            f->SetRestitution(bo);
            changed = true;
        }
    }
    if (!changed) return;
    if (b2Body* b = r->b2body())
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void PhysicsWorld::Rebuild(ColliderRec* r, const Affine2& rel) {
    DestroyFixtures(r);
    Shape2D s;
    r->owner->BuildShape(rel, s);
    r->rel = rel;
    r->built = true;
    b2Body* body = r->b2body();
    if (!body || s.Empty()) return;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    if (!MakeB2Shapes(s, shapes, b2_polygonRadius) && r->warnedRevision != r->owner->shapeRevision()) {
        r->warnedRevision = r->owner->shapeRevision();
        Debug::LogWarning(fmt::format("Collider2D on \"{}\": part of the shape is degenerate or self-intersecting and takes no part in physics",
                                      r->owner->gameObject()->name));
    }
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0;  // ApplySurface sets the real values right after
    fd.restitution = 0;
    fd.isSensor = r->owner->isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(r);
    for (auto& sh : shapes) {
        fd.shape = sh.get();
        r->fixtures.push_back(body->CreateFixture(&fd));
    }
    if (r->body) r->body->massDirty = true;
}

void PhysicsWorld::Attach(ColliderRec* r) {
    r->needsAttach = false;
    Rigidbody2D* rb = r->owner->attachedRigidbody();
    BodyRec* want = rb ? rb->rec_ : nullptr;
    if (want == r->body && (want || r->own)) return;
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
        float ic = (md.I - md.mass * cc) * (m / md.mass);
        md.mass = m;
        md.I = ic + m * cc;
    } else {
        md.mass = m;
        md.center.SetZero();
        md.I = 0;
    }
    body->SetMassData(&md);
}

void PhysicsWorld::WakeAround(b2Body* b) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        world_->QueryAABB(&waker, f->GetAABB(0));
}

void PhysicsWorld::Sync() {
    if (attachDirty_) {
        for (ColliderRec* r : colliders_) r->needsAttach = true;
        attachDirty_ = false;
    }
    for (BodyRec* b : bodies_) {
        Transform* t = b->owner->transform();
        unsigned v = t->version();
        if (b->versionKnown && v == b->syncedVersion) continue;
        Vector2 pos;
        float angle;
        FrameOf(*t, pos, angle);
        b2Vec2 cur = b->body->GetPosition();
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
        int layer = LayerOf(c);
        if (layer != r->layer) {
            r->layer = layer;
            for (b2Fixture* f : r->fixtures) f->Refilter();
        }
        unsigned v = c->transform()->version();
        if (!r->built || v != r->seenVersion || c->shapeRevision() != r->seenRevision) {
            Affine2 world = Affine2::Of(*c->transform());
            Affine2 rel;
            if (r->body) {
                b2Body* body = r->body->body;
                rel = Affine2::FrameInverse(V2(body->GetPosition()), body->GetAngle()) * world;
            } else {
                Vector2 pos;
                float angle;
                FrameOf(*c->transform(), pos, angle);
                rel = Affine2::FrameInverse(pos, angle) * world;
                b2Vec2 cur = r->own->GetPosition();
                if (cur.x != pos.x || cur.y != pos.y || r->own->GetAngle() != angle) {
                    r->own->SetTransform(B2(pos), angle);
                    WakeAround(r->own);
                }
            }
            if (!r->built || c->shapeRevision() != r->seenRevision || !rel.Near(r->rel, 1e-4f)) {
                Rebuild(r, rel);
                if (r->own) WakeAround(r->own);
            }
            r->seenVersion = v;
            r->seenRevision = c->shapeRevision();
        }
        ApplySurface(r);
    }
    for (BodyRec* b : bodies_)
        if (b->massDirty) ApplyMass(b);
}

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld::PreStep(float dt) {
    for (BodyRec* b : bodies_) {
        b2Body* body = b->body;
        b->prePos = body->GetPosition();
        b->preAngle = body->GetAngle();
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) { b->hasMove = false; continue; }
        if (b->hasMove && dt > 0) {
            b->savedVelocity = body->GetLinearVelocity();
            b2Vec2 target = B2(b->moveTarget);
            body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
            body->SetAwake(true);
        }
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
            if (body->GetType() == b2_kinematicBody) body->SetTransform(B2(b->moveTarget), body->GetAngle());
            body->SetLinearVelocity(b->savedVelocity);
        }
        int k = b->owner->constraints_;
        if (k & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 vel = body->GetLinearVelocity();
            if (k & RigidbodyConstraints2D::FreezePositionX) { p.x = b->prePos.x; vel.x = 0; }
            if (k & RigidbodyConstraints2D::FreezePositionY) { p.y = b->prePos.y; vel.y = 0; }
            if (p.x != body->GetPosition().x || p.y != body->GetPosition().y) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(vel);
        }
        // Write the motion back to the object.
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        if (p.x == b->prePos.x && p.y == b->prePos.y && a == b->preAngle) continue;
        Transform* t = b->owner->transform();
        Vector3 old = t->position();
        t->SetPosition({p.x, p.y, old.z});
        if (a != b->preAngle)
            t->SetRotation(Quaternion::AngleAxis((a - b->preAngle) * Mathf::Rad2Deg, Vector3::forward()) * t->rotation());
        b->syncedVersion = t->version();
        b->versionKnown = true;
    }
}

std::map<PhysicsWorld::Key, PhysicsWorld::Touch> PhysicsWorld::GatherTouches() {
    std::map<Key, Touch> now;
    auto touch = [&](ColliderRec* ra, ColliderRec* rb, bool& swapped) -> Touch& {
        swapped = ra->owner->GetInstanceID() > rb->owner->GetInstanceID();
        if (swapped) std::swap(ra, rb);
        Key k{ra->owner->GetInstanceID(), rb->owner->GetInstanceID()};
        auto it = now.find(k);
        if (it == now.end()) {
            it = now.emplace(k, Touch{}).first;
            it->second.a = ra->owner;
            it->second.b = rb->owner;
            if (ra->body) it->second.bodyA = ra->body->owner;
            if (rb->body) it->second.bodyB = rb->body->owner;
        }
        return it->second;
    };
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        ColliderRec* ra = RecOf(fa);
        ColliderRec* rb = RecOf(fb);
        if (!ra || !rb || ra == rb) continue;
        bool swapped;
        Touch& t = touch(ra, rb, swapped);
        t.trigger = t.trigger || fa->IsSensor() || fb->IsSensor();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Box2D's normal points from fixture A to fixture B.
        float sign = swapped ? -1.0f : 1.0f;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D p;
            p.point = V2(wm.points[i]);
            p.normal = V2(wm.normal) * sign;
            p.separation = wm.separations[i];
            p.normalImpulse = m->points[i].normalImpulse;
            p.tangentImpulse = m->points[i].tangentImpulse;
            b2Vec2 rv = bb->GetLinearVelocityFromWorldPoint(wm.points[i]) - ba->GetLinearVelocityFromWorldPoint(wm.points[i]);
            p.relativeVelocity = V2(rv) * sign;
            t.points.push_back(p);
        }
        auto ap = approach_.find(c);
        b2Vec2 rv = ap != approach_.end() ? ap->second : bb->GetLinearVelocity() - ba->GetLinearVelocity();
        t.relativeVelocity = V2(rv) * sign;
    }
    // The solver only pairs shapes when one body is dynamic; triggers must also see
    // colliders moved by their transforms, so test the remaining trigger pairs here.
    struct Finder : b2QueryCallback {
        b2Fixture* self = nullptr;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self->GetBody() && f->GetBody()->GetType() != b2_dynamicBody &&
                f->GetBody()->IsEnabled())
                hits.push_back(f);
            return true;
        }
    } finder;
    for (ColliderRec* r : colliders_) {
        if (!r->owner->isTrigger() || r->fixtures.empty()) continue;
        b2Body* body = r->b2body();
        if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : r->fixtures) {
            finder.self = f;
            finder.hits.clear();
            world_->QueryAABB(&finder, f->GetAABB(0));
            for (b2Fixture* g : finder.hits) {
                ColliderRec* o = RecOf(g);
                if (!o || o == r || !LayersCollide(r, o)) continue;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), g->GetBody()->GetTransform()))
                    continue;
                bool swapped;
                touch(r, o, swapped).trigger = true;
            }
        }
    }
    return now;
}

namespace {

// Behaviours receiving a callback for a collider: those on its object, and those on its
// body's object when the body sits higher up. Looked up once per object and step.
using ReceiverCache = std::map<const GameObject*, std::vector<Ref<Behaviour>>>;
void AddReceivers(ReceiverCache& cache, const GameObject* go, std::vector<Behaviour*>& out) {
    auto it = cache.find(go);
    if (it == cache.end()) {
        std::vector<Ref<Behaviour>> v;
        for (auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) v.emplace_back(b);
        it = cache.emplace(go, std::move(v)).first;
    }
    for (auto& r : it->second)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) out.push_back(b);
}

enum class Kind { Enter, Stay, Exit };

}  // namespace

void PhysicsWorld::Deliver(std::map<Key, Touch>& now) {
    struct Event {
        Kind kind;
        const Touch* touch;
    };
    std::vector<Event> events;
    // One ordered pass over both maps: per pair, an exit comes before an enter.
    auto oi = touching_.begin();
    auto ni = now.begin();
    while (oi != touching_.end() || ni != now.end()) {
        if (ni == now.end() || (oi != touching_.end() && oi->first < ni->first)) {
            events.push_back({Kind::Exit, &oi->second});
            ++oi;
        } else if (oi == touching_.end() || ni->first < oi->first) {
            events.push_back({Kind::Enter, &ni->second});
            ++ni;
        } else {
            if (oi->second.trigger != ni->second.trigger) {
                events.push_back({Kind::Exit, &oi->second});
                events.push_back({Kind::Enter, &ni->second});
            } else {
                events.push_back({Kind::Stay, &ni->second});
            }
            ++oi;
            ++ni;
        }
    }
    // Callbacks may destroy, disable or move anything: every use is re-checked.
    ReceiverCache cache;
    std::vector<Behaviour*> receivers;
    std::vector<Ref<Behaviour>> pending;
    for (const Event& e : events) {
        const Touch& t = *e.touch;
        for (int s = 0; s < 2; ++s) {
            Collider2D* self = s == 0 ? t.a.get() : t.b.get();
            Collider2D* other = s == 0 ? t.b.get() : t.a.get();
            if (!self || !other) continue;
            Rigidbody2D* selfBody = s == 0 ? t.bodyA.get() : t.bodyB.get();
            Rigidbody2D* otherBody = s == 0 ? t.bodyB.get() : t.bodyA.get();
            receivers.clear();
            AddReceivers(cache, self->gameObject(), receivers);
            if (selfBody && selfBody->gameObject() != self->gameObject()) AddReceivers(cache, selfBody->gameObject(), receivers);
            if (receivers.empty()) continue;
            pending.assign(receivers.begin(), receivers.end());
            Collision2D col;
            if (!t.trigger) {
                col.collider = other;
                col.otherCollider = self;
                col.rigidbody = otherBody;
                col.otherRigidbody = selfBody;
                float sign = s == 0 ? 1.0f : -1.0f;  // normals point towards the receiver
                col.relativeVelocity = t.relativeVelocity * sign;
                if (e.kind != Kind::Exit) {
                    col.contacts.reserve(t.points.size());
                    for (ContactPoint2D p : t.points) {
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
            for (Ref<Behaviour>& rb : pending) {
                Behaviour* b = rb.get();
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
                    switch (e.kind) {
                        case Kind::Enter: b->OnTriggerEnter2D(other); break;
                        case Kind::Stay: b->OnTriggerStay2D(other); break;
                        case Kind::Exit: b->OnTriggerExit2D(other); break;
                    }
                } else {
                    switch (e.kind) {
                        case Kind::Enter: b->OnCollisionEnter2D(col); break;
                        case Kind::Stay: b->OnCollisionStay2D(col); break;
                        case Kind::Exit: b->OnCollisionExit2D(col); break;
                    }
                }
            }
        }
    }
}

void PhysicsWorld::Simulate(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        Debug::LogWarning(fmt::format("Physics2D: step of {} s skipped", dt));
        return;
    }
    Sync();
    PreStep(dt);
    approach_.clear();
    world_->Step(dt, 8, 3);
    PostStep();
    std::map<Key, Touch> now = GatherTouches();
    Deliver(now);
    touching_ = std::move(now);
    approach_.clear();
}

// ---- queries ----------------------------------------------------------------------------

bool PhysicsWorld::QueryAccepts(const ColliderRec* r, int mask) const {
    if (!r || !r->owner->isActiveAndEnabled()) return false;
    if (!queriesHitTriggers && r->owner->isTrigger()) return false;
    return (static_cast<unsigned>(mask) >> r->layer) & 1u;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 p, int mask) {
    Sync();
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override { hits.push_back(f); return true; }
    } q;
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world_->QueryAABB(&q, box);
    Collider2D* best = nullptr;
    for (b2Fixture* f : q.hits) {
        ColliderRec* r = RecOf(f);
        if (!QueryAccepts(r, mask)) continue;
        if (best && best->GetInstanceID() <= r->owner->GetInstanceID()) continue;
        if (r->owner->OverlapPoint(p)) best = r->owner;
    }
    return best;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 c, float radius, int mask) {
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Debug::LogWarning(fmt::format("Physics2D.OverlapCircle: invalid radius {}", radius));
        return nullptr;
    }
    Sync();
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override { hits.push_back(f); return true; }
    } q;
    b2AABB box;
    box.lowerBound = {c.x - radius, c.y - radius};
    box.upperBound = {c.x + radius, c.y + radius};
    world_->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_p.SetZero();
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
    if (d.sqrMagnitude() == 0 || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    float len = std::min(distance, 1e5f);
    Sync();
    struct Q : b2RayCastCallback {
        PhysicsWorld* w;
        int mask;
        ColliderRec* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            ColliderRec* r = RecOf(f);
            if (!w->QueryAccepts(r, mask)) return -1;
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
    hit.fraction = q.fraction * len / (std::isfinite(distance) ? distance : len);
    hit.distance = q.fraction * len;
    return hit;
}

}  // namespace engine::physics2d
