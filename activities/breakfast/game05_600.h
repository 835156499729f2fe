#pragma once
// Clearing the dishes: seven dishes from the side bar into their places in the dishwasher's
// rack; each settles with a small tilt.
#include "activities/breakfast/game05_side_bar.h"
#include "engine/tween/animation_curve.h"

namespace Zaridar {

class Game05_600 : public Game05_SideBar {
public:
    static constexpr int kItems = 7;

    // The settling tilt's ease: over and back, then resting at the tilt.
    engine::AnimationCurve curve{{0, 0}, {0.6f, 1.4f}, {1, 1}};

protected:
    int NarrationBase() const override { return 64; }
    const char* BarInKey() const override { return "eat_12_bar_in"; }
    const char* BarOutKey() const override { return "eat_12_bar_out"; }
    const char* PressKey() const override { return "eat_12_dish_select"; }
    engine::SpriteRenderer* Guide(int i) const override;
    void SetMask(int i, bool on) override;
    void OnHit(int i) override;
    void OnMiss(int i) override;
};

}  // namespace Zaridar
