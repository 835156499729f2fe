#pragma once
// The input module's demo: a box and a polygon target dragged inside the demo's own box.
#include "engine/core/behaviour.h"
#include "engine/physics/box_collider_2d.h"
#include "modules/input/user_input.h"

namespace Morvo::Module::Input {

class InputSample : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider2D> boundary;
    engine::Ref<UserInput> boxTarget;
    engine::Ref<UserInput> polygonTarget;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Listeners {
        int press = 0, release = 0, drag = 0;
    };
    void Wire(UserInput* target, Listeners& ids);
    void Unwire(UserInput* target, const Listeners& ids);
    Listeners _box, _polygon;
};

// Registers "InputSample".
void RegisterInputScenes();

}  // namespace Morvo::Module::Input
