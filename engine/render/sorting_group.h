#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {

// Sorts the renderers below it as one unit at this layer and order.
class SortingGroup : public SwitchableComponent {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
