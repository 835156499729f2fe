#pragma once
// Surface values of colliders: friction and bounciness. Shared between colliders; changes
// to a shared material reach every collider using it at the next physics step.
#include <memory>
#include <string>

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;    // 0 = ice
    float bounciness = 0.0f;  // 0 = no bounce, 1 = full bounce

    static std::shared_ptr<PhysicsMaterial2D> Create(float friction, float bounciness, std::string name = {}) {
        auto m = std::make_shared<PhysicsMaterial2D>();
        m->friction = friction;
        m->bounciness = bounciness;
        m->name = std::move(name);
        return m;
    }
};

}  // namespace engine
