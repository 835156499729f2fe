#pragma once
// Development viewer of each character's figures: idle loops, and one-shot animations on
// demand that return to the loops when they end.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Zaridar {

class CharTest : public engine::Behaviour {
public:
    // One parent per character; its children are the figures, each with a skeleton.
    std::vector<engine::Ref<engine::GameObject>> charParent;
    std::array<std::string, 5> aniName0{"03_contents/bad_toilet_00", "03_contents/bad_teeth_00",
                                        "03_contents/bad_shower_00", "03_contents/bad_clean_00",
                                        "03_contents/bad_meal_00"};
    std::array<std::string, 5> aniName1{"03_contents/bad_toilet_01", "03_contents/bad_teeth_01",
                                        "03_contents/bad_shower_01", "03_contents/bad_clean_01",
                                        "03_contents/bad_meal_01"};
    int select = 0;
    bool canAni = true;

    void Init();
    // Below 5 picks a character; any other index plays the one-shots while none is playing.
    void OnButton(int index);

protected:
    void Start() override;
};

}  // namespace Zaridar
