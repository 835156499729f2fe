#pragma once
// Development aiming test: the skeleton's "gun" bone follows the pointer.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class TestRunAndGun : public engine::Behaviour {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    // Found at start; null when the skeleton has no such bone.
    engine::skeleton::Bone* targetBone = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    // The bone lives inside this skeleton; a rebuilt skeleton invalidates it.
    const engine::skeleton::Skeleton* _boneOwner = nullptr;
};

}  // namespace Zaridar
