#pragma once
// The part of an image's rectangle that a fill amount shows, as a polygon in the rectangle's
// normalised coordinates (0..1, y up). The first point is a hub a triangle fan can start from.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace engine::sdl {

std::vector<Vector2> FillOutline(ui::Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine::sdl
