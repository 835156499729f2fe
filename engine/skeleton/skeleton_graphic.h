#pragma once
// The UI skeleton: a figure on a canvas (the loading overlay's). Same skeleton and
// animation state as the world variant; advances in its own Update by the scaled frame time.
// Its Graphic colour tints the whole figure.
#include "engine/skeleton/skeleton_rig.h"
#include "engine/ui/graphic.h"

namespace engine::skeleton {

class SkeletonGraphic : public ui::Graphic, public SkeletonRig {
protected:
    void Awake() override;
    void Update() override;
};

}  // namespace engine::skeleton
