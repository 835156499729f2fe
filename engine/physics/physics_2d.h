#pragma once
// The 2D physics world as the game sees it: gravity, the layer collision matrix and point,
// circle and ray queries. The world steps once per fixed step (Time::fixedDeltaTime) and
// then delivers contact and trigger callbacks.
#include <limits>

#include "engine/core/math.h"
#include "engine/physics/collision_2d.h"

namespace engine {

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int kLayerCount = 32;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    // Whether queries report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Collision matrix: colliders on layers a and b neither collide nor trigger each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The collider containing the point (the earliest created when several do), or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    // A collider overlapping the circle (the earliest created), or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    // The first collider along the ray. A collider containing the origin is not reported.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers);

    // Brings the world up to date with moved transforms and changed colliders. Steps and
    // queries do it themselves.
    static void SyncTransforms();
    // Runs one step of `dt` seconds and its callbacks (the frame loop calls this).
    static void Simulate(float dt);
};

// Hooks the physics step into the fixed step and its reset into the harness.
void InstallPhysics2D();

}  // namespace engine
