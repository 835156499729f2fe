#pragma once
// The rice bowl's pour: the grains and then the toppings pop into the pan in a random order.
#include <array>
#include <vector>

#include "activities/breakfast/game05_400.h"

namespace Zaridar {

class Game05_401 : public FriedRicePour {
public:
    static constexpr float kGrainStep = 0.05f;
    static constexpr float kToppingStep = 0.02f;

    engine::Ref<Morvo::Module::Input::UserInput> rice;      // carries the "pour" and "idle" skeleton
    std::array<engine::Ref<engine::Transform>, 2> topping;  // grains, toppings: children from scale 0
    std::vector<int> rand01, rand02;

    Game05_401() : FriedRicePour("eat_13_rice", 1) {}

protected:
    Morvo::Module::Input::UserInput* Item() const override { return rice.get(); }
    engine::Routine Pour() override;
};

}  // namespace Zaridar
