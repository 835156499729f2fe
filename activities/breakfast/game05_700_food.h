#pragma once
// One food on the germ game's table: its skeleton ("idle" or "infected"), the germ that walks to
// it or sits on it, and the stink particles shown while it is spoiled.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

namespace Zaridar {

class Game05_700_food : public engine::Behaviour {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    // The germ's object, or none while the food is free.
    engine::Ref<engine::GameObject> germ;
    // The menu's choice this food shows: the entry of the choice record it follows (-1 for none)
    // and the colours of the food and its topping for each of the two choices.
    int selectIndex = -1;
    std::array<std::array<engine::Color, 2>, 2> variants{};

    // Colours the food as choice `v` (0 or 1).
    void ShowVariant(int v);

    // The skeleton, found on first use (the food object may not have started yet).
    engine::skeleton::SkeletonAnimation* Sk();
    // Where a germ sits: the food's first child (the food itself when it has none).
    engine::Transform* Seat() const;
    void SetEmission(bool on);
    // "idle" with the particles off, or "infected" with them on.
    void SetSpoiled(bool spoiled);

protected:
    void Start() override { Sk(); }
};

}  // namespace Zaridar
