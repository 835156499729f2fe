#pragma once
// Keeps its object on a bone of a world skeleton: after the skeleton has moved each frame
// (in LateUpdate), the object takes the bone's world position and, if asked, its rotation
// and scale. A skin change that rebuilds the skeleton finds the bone again by name.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine::skeleton {

class BoneFollower : public Behaviour {
public:
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string boneName;
    bool followXYPosition = true;
    bool followZPosition = true;  // false keeps the object's own z
    bool followBoneRotation = true;
    bool followLocalScale = false;  // the bone's world scale becomes the local scale

    // Follows another bone of the skeleton; false with a warning when it has none of that name.
    bool SetBone(const std::string& name);
    // The bone followed now, or null (no skeleton, or no such bone).
    Bone* bone();
    // Moves the object onto the bone at once.
    void DoUpdate();

protected:
    void LateUpdate() override { DoUpdate(); }

private:
    Bone* bone_ = nullptr;
    const Skeleton* owner_ = nullptr;  // the skeleton bone_ belongs to
    std::string resolved_;             // the name bone_ was found by
    bool warned_ = false;
};

}  // namespace engine::skeleton
