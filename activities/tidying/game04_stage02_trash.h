#pragma once
// One falling item of the trampoline game: a piece of trash (eight looks) or a bomb.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class SortingGroup;
}  // namespace engine

namespace Zaridar {

class Game04Stage02_Trash : public engine::Behaviour {
public:
    enum State { Falling = 0, Flying = 1, Free = 2 };

    std::array<engine::Ref<engine::GameObject>, 2> imageObject;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Vector3 startPos;
    bool trashType = true;
    int state = Free;

    // index < 0: a bomb; 0-7: that look of trash.
    void Init(int index, engine::Vector3 position);
    void SetSorting(int order);
    void SetAlpha();
    int sorting() const;
};

}  // namespace Zaridar
