#pragma once
// A germ on the teeth: it winces on the first two brush contacts and dies on the third. Only
// contacts of the brush's "Point" that start while the primary button is held count.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class BrushGerm : public engine::Behaviour {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    // The death effect is effect id + 1.
    int id = -1;
    engine::Ref<engine::Collider2D> collider;
    std::function<void()> act;
    bool islive = true;
    int touchCount = 0;

    void TouchGerm();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool enabledOnce_ = false;
};

// True when the other collider is the tool's "Point" and the primary pointer button is held.
bool IsBrushContact(const engine::Collider2D* other);

}  // namespace Zaridar
