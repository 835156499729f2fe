#pragma once
// The world skeleton: a figure in the scene, drawn through the MeshRenderer on its object
// (which carries the sorting order). Advances in its own Update by the scaled frame time.
#include "engine/core/behaviour.h"
#include "engine/render/mesh_renderer.h"
#include "engine/skeleton/skeleton_rig.h"

namespace engine::skeleton {

class SkeletonAnimation : public Behaviour, public SkeletonRig {
public:
    // The object's MeshRenderer, added when missing.
    MeshRenderer* meshRenderer();
    int sortingOrder() { return meshRenderer()->sortingOrder(); }
    void SetSortingOrder(int order) { meshRenderer()->SetSortingOrder(order); }
    // How sprite masks affect the figure (its mesh renderer's setting), switchable at any time.
    SpriteMaskInteraction maskInteraction() { return meshRenderer()->maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction how) { meshRenderer()->maskInteraction = how; }

    // A bone's position in world space (the skeleton's space placed by this object's transform).
    Vector3 BoneWorldPosition(const Bone& bone) const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace engine::skeleton
