/*
 * Looks up a bone by name and copies its world pose onto this object's transform. SetBone and
 * DoUpdate both go through bone(), which keeps the pointer it found and searches again only when
 * the skeleton or the name differs from last time. They share warned_, so a missing bone is not
 * reported again every frame.
 */
#include "engine/skeleton/bone_follower.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine::skeleton {

bool BoneFollower::SetBone(const std::string& name) {
    boneName = name;
    warned_ = false;
    owner_ = nullptr;
    if (bone()) return true;
    warned_ = true;
    Debug::LogWarning("BoneFollower '" + gameObject()->name + "': no bone \"" + name + "\"");
    return false;
}

Bone* BoneFollower::bone() {
    SkeletonAnimation* sa = skeletonAnimation.get();
    Skeleton* sk = sa ? sa->skeleton() : nullptr;
    if (!sk || boneName.empty()) return nullptr;
    // A failed search is remembered too, as null, until the skeleton or name changes.
    if (sk != owner_ || resolved_ != boneName) {
        owner_ = sk;
        resolved_ = boneName;
        bone_ = sk->FindBone(boneName);
    }
    return bone_;
}

void BoneFollower::DoUpdate() {
    SkeletonAnimation* sa = skeletonAnimation.get();
    Bone* b = bone();
    if (!b) {
        if (sa && sa->skeleton() && !boneName.empty() && !warned_) {
            warned_ = true;
            Debug::LogWarning("BoneFollower '" + gameObject()->name + "': no bone \"" + boneName + "\"");
        }
        return;
    }
    Transform* t = transform();
    const Transform* st = sa->transform();
    if (followXYPosition) {
        Vector3 w = sa->BoneWorldPosition(*b);
        if (!followZPosition) w.z = t->position().z;
        t->SetPosition(w);
    }
    // The angles add up: an object at 30 degrees with the bone at 45 gives 75.
    if (followBoneRotation) t->SetEulerAngles({0, 0, st->eulerAngles().z + b->worldRotationX()});
    if (followLocalScale) t->SetLocalScale({b->worldScaleX(), b->worldScaleY(), t->localScale().z});
}

}  // namespace engine::skeleton
