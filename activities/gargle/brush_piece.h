#pragma once
// A food piece between the teeth: the floss shakes it on the first contact and flings it away
// on the second. Contacts count as the germs' do.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class BrushPiece : public engine::Behaviour {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    engine::Ref<engine::Collider2D> collider;
    std::function<void()> act;
    // The floss's skeleton.
    engine::Ref<engine::skeleton::SkeletonAnimation> brush;
    bool islive = true;
    int touchCount = 0;

    void TouchGerm();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool enabledOnce_ = false;
};

}  // namespace Zaridar
