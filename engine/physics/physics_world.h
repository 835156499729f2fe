#pragma once
// Internal to engine/physics: the Box2D world behind the physics components, the records
// that tie each component to its bodies and fixtures, and the contact bookkeeping that turns
// the solver's contacts into enter, stay and exit callbacks. No public header includes it.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {
class Behaviour;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace engine::physics2d {

struct ColliderRec;

struct BodyRec {
    Rigidbody2D* owner = nullptr;
    const GameObject* go = nullptr;  // the owner's object (a component never changes object)
    b2Body* body = nullptr;
    unsigned syncedVersion = 0;
    bool versionKnown = false;
    bool massDirty = true;
    bool hasMove = false;
    Vector2 moveTarget;
    b2Vec2 savedVelocity;
    b2Vec2 prePos;
    float preAngle = 0;
    std::vector<ColliderRec*> colliders;
};

// A trigger's overlap test with another fixture, as of the last step.
struct OverlapMemo {
    b2Fixture* self;
    b2Fixture* other;
    const ColliderRec* otherRec;  // compared, never read: it may be gone
    unsigned selfStamp, otherStamp;
    b2Transform xfSelf, xfOther;
    bool overlap;
};

struct ColliderRec {
    Collider2D* owner = nullptr;
    int id = 0;                      // the owner's instance id, read without touching the owner
    const GameObject* go = nullptr;  // the owner's object
    bool trigger = false;            // the owner's isTrigger()
    BodyRec* body = nullptr;         // the attached Rigidbody2D, if any
    b2Body* own = nullptr;           // a fixed body of its own when there is none
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    bool needsAttach = true;
    unsigned seenVersion = 0;
    unsigned seenRevision = 0;
    unsigned warnedRevision = 0;
    Affine2 rel;         // collider local space -> body frame, as the fixtures were built
    unsigned stamp = 0;  // a new number each time its fixtures are made or destroyed
    // A trigger's overlap tests of the last step and of this one.
    std::vector<OverlapMemo> overlaps, overlapsNext;
    size_t overlapCursor = 0;
    int layer = 0;
    b2Body* b2body() const { return body ? body->body : own; }
};

// Turns a shape into convex Box2D shapes; false when part of it could not be used.
// `skin` is the least polygon radius (the solver wants its small skin; measuring does not).
bool MakeB2Shapes(const Shape2D& s, std::vector<std::unique_ptr<b2Shape>>& out, float skin = 0);

class PhysicsWorld : public b2ContactFilter, public b2ContactListener {
public:
    static PhysicsWorld& Get();
    void Reset();

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void TriggerChanged(Collider2D* c);
    // Mass and inertia from the current shapes (again when shapes change).
    void ApplyMass(BodyRec* b);
    void BodiesChanged() { attachDirty_ = true; }

    void Sync();
    void Simulate(float dt);

    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    Collider2D* OverlapPoint(Vector2 p, int mask);
    Collider2D* OverlapCircle(Vector2 c, float r, int mask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 dir, float distance, int mask);

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    PhysicsWorld();
    using Key = std::pair<int, int>;
    struct Touch {
        Key key;
        Ref<Collider2D> a, b;  // a is the earlier created
        Ref<Rigidbody2D> bodyA, bodyB;
        bool trigger = false;
        Vector2 relativeVelocity;  // of b relative to a
        // Its points in the table's point list: normal from a towards b; collider fields unset.
        uint32_t pointsBegin = 0, pointsCount = 0;
    };
    // One touching contact (or trigger overlap) found this step, before grouping by pair.
    struct Found {
        Key key;
        uint32_t order;      // discovery order: points keep the contact list's order
        b2Contact* contact;  // null: a trigger overlap found by query
        ColliderRec* a;
        ColliderRec* b;
        bool swapped;
    };
    struct DeliverEvent {
        int kind;
        const Touch* touch;
    };

    void DestroyFixtures(ColliderRec* r);
    void Rebuild(ColliderRec* r, const Affine2& rel);
    void Attach(ColliderRec* r);
    void ApplySurface(ColliderRec* r);
    void WakeAround(b2Body* b);
    bool LayersCollide(const ColliderRec* a, const ColliderRec* b) const;
    bool QueryAccepts(const ColliderRec* r, int mask) const;
    void PreStep(float dt);
    void PostStep();
    void GatherTouches();
    void Deliver();
    bool Overlaps(ColliderRec* r, b2Fixture* f, ColliderRec* o, b2Fixture* g);
    Touch& NextTouch();

    std::unique_ptr<b2World> world_;
    std::vector<ColliderRec*> colliders_;  // registration order
    int triggers_ = 0;                     // how many of them are triggers
    unsigned stamp_ = 0;                   // the last fixture stamp given out
    std::vector<BodyRec*> bodies_;
    // Touching pairs by key, last step's and this step's; the tables and every scratch list
    // below are kept between steps so a steady step allocates nothing.
    std::vector<Touch> touching_, now_;
    size_t touchingCount_ = 0, nowCount_ = 0;
    std::vector<ContactPoint2D> touchingPoints_, nowPoints_;  // one list per table
    std::vector<std::pair<b2Contact*, b2Vec2>> approach_;     // B relative to A before this step's solve
    std::vector<Found> found_;
    std::vector<b2Fixture*> hits_;
    std::vector<DeliverEvent> events_;
    // Receivers per object, looked up once per object and step: an open-addressed table
    // stamped with the step, into one list of behaviours.
    struct ReceiverSlot {
        const GameObject* go = nullptr;
        uint32_t stamp = 0;
        uint32_t begin = 0, count = 0;
    };
    std::vector<ReceiverSlot> receiverSlots_;
    std::vector<Ref<Behaviour>> receiverRefs_;
    uint32_t receiverStamp_ = 0;
    size_t receiverUsed_ = 0;
    std::vector<uint32_t> receivers_;  // this side's receivers, as indices into receiverRefs_
    Collision2D collision_;
    bool delivering_ = false;
    void AddReceivers(const GameObject* go, std::vector<uint32_t>& out);
    bool attachDirty_ = false;
    Vector2 gravity_{0, -9.81f};
    unsigned ignore_[32] = {};
};

}  // namespace engine::physics2d
