#pragma once
// Setting the table: the four chosen foods onto their plates and the drink into the cup, from
// the side bar. The character cheers at each; the drink pours before it counts. At its start the
// stage fixes the last two choices' order for the rest of the scene (the drink becomes entry 4).
#include <array>
#include <vector>

#include "activities/breakfast/game05_side_bar.h"

namespace Zaridar {

class CharacterManager;

class Game05_500 : public Game05_SideBar {
public:
    static constexpr int kItems = 5;
    static constexpr int kDrink = 4;
    static constexpr float kDrinkDrop = 8;

    engine::Ref<CharacterManager> charManager;
    // The dining room, shown at the start whatever stage the chain came from.
    engine::Ref<engine::GameObject> view;
    // What the room hides at the start (the kitchen's own figures).
    std::vector<engine::Ref<engine::GameObject>> hideAtStart;
    std::array<float, kItems> itemScale{0.65f, 0.7f, 0.8f, 0.8f, 0.7f};

    // Which of an item's two variants shows, after the start's swap.
    static int Variant(int i);

protected:
    void BeforeLayout() override;
    void AfterLayout() override;
    void AfterBind() override;
    int NarrationBase() const override { return 62; }
    const char* BarInKey() const override { return "eat_10_bar_in"; }
    const char* BarOutKey() const override { return "eat_10_bar_out"; }
    const char* PressKey() const override { return "eat_10_food_select"; }
    engine::SpriteRenderer* Guide(int i) const override;
    void SetMask(int i, bool on) override;
    void OnLift(int i) override;
    void OnHit(int i) override;
    void OnMiss(int i) override;

private:
    void Celebrate(int i);
    void Pour(int i);
};

}  // namespace Zaridar
