#pragma once
// A foam blob on the face: the shower washes it to half on the first hit and away on the
// second. While it fades to half its collider is off, so a hit then does not count.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class FormHead : public engine::Behaviour {
public:
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::skeleton::SkeletonAnimation> child;
    int count = 0;
    bool isLive = true;
    std::function<void()> act;

    void CollisionCheck();
};

}  // namespace Zaridar
