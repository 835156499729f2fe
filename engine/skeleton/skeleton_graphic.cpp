/*
 * Builds the figure on waking if data is set, then advances it each Update.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/core/time.h"

namespace engine::skeleton {

void SkeletonGraphic::Awake() {
    if (skeletonData()) Initialize(false);
}

void SkeletonGraphic::Update() { Advance(Time::deltaTime); }

}  // namespace engine::skeleton
