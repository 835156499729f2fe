/*
 * Static front of the single PhysicsWorld: settings, queries and stepping are passed straight on,
 * and no state is kept here. InstallPhysics2D ties that world to the engine's systems, with one
 * hook that steps it in the fixed-step phase and another that resets it.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics2d::PhysicsWorld;

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { PhysicsWorld::Get().queriesHitTriggers = on; }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
Collider2D* Physics2D::OverlapPoint(Vector2 p, int mask) { return PhysicsWorld::Get().OverlapPoint(p, mask); }
Collider2D* Physics2D::OverlapCircle(Vector2 c, float r, int mask) {
    return PhysicsWorld::Get().OverlapCircle(c, r, mask);
}
RaycastHit2D Physics2D::Raycast(Vector2 o, Vector2 d, float dist, int mask) {
    return PhysicsWorld::Get().Raycast(o, d, dist, mask);
}
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }
// Makes the same call as the installed hook, so using it by hand adds a step to the regular ones.
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }

void InstallPhysics2D() {
    // Makes repeated calls harmless; a second registration would step the world twice per fixed
    // step.
    if (Systems::Has("physics2d")) return;
    // fixedDeltaTime is read inside the lambda, so a change to it counts from the next step.
    Systems::Add(Phase::FixedStep, "physics2d", [] { PhysicsWorld::Get().Simulate(Time::fixedDeltaTime); });
    Systems::AddReset("physics2d", [] { PhysicsWorld::Get().Reset(); });
}

}  // namespace engine
