#pragma once
// Base of everything drawn in the world: enabled switch, sorting layer and order, how sprite
// masks affect it (switchable at any time), bounds.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public SwitchableComponent {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // World-space bounds (a point at the object's position when there is nothing to draw).
    virtual Bounds bounds() const;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
