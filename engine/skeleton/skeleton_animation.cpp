/*
 * Ties the skeleton to the scene: Awake ensures a mesh renderer and initializes if data is already
 * set, and Update then advances by the frame time.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::skeleton {

MeshRenderer* SkeletonAnimation::meshRenderer() {
    if (auto* mr = GetComponent<MeshRenderer>()) return mr;
    return gameObject()->AddComponent<MeshRenderer>();
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    Vector2 p = bone.worldPosition();
    // The figure lies in the object's local z = 0 plane.
    return transform()->TransformPoint(Vector3(p.x, p.y, 0));
}

void SkeletonAnimation::Awake() {
    meshRenderer();
    if (skeletonData()) Initialize(false);
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime); }

}  // namespace engine::skeleton
