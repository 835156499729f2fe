#pragma once
// The five characters' figures of one spot in an activity scene; only the chosen one shows.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class CharacterManager : public engine::Behaviour {
public:
    // In character order.
    std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> sks;

    // The figure SetCharacter picked; null before.
    engine::skeleton::SkeletonAnimation* Sk() const { return _sk.get(); }

    // Activates only that character's figure, dressed in the outfit the character wears when
    // the figure has outfit skins; an index outside the list hides all and keeps Sk.
    void SetCharacter(int index);
    void TurnRight();
    void TurnLeft();

private:
    static void WearOutfit(engine::skeleton::SkeletonAnimation* sk, int character);
    engine::Ref<engine::skeleton::SkeletonAnimation> _sk;
};

}  // namespace Zaridar
