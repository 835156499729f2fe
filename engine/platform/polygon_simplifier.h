#pragma once
// Ramer-Douglas-Peucker simplification of outlines (sticker collider paths).
#include <vector>

#include "engine/core/math.h"

namespace engine::geometry {

// Open polyline: keeps both ends and every point farther than tolerance from the
// simplified line. tolerance <= 0, or fewer than 3 points: unchanged.
std::vector<Vector2> SimplifyPolyline(const std::vector<Vector2>& points, float tolerance);
// Closed outline (the last point joins the first): split at the point farthest from the
// first, so the result keeps at least 3 points of any outline that has an area.
std::vector<Vector2> SimplifyPolygon(const std::vector<Vector2>& points, float tolerance);

// Keeps the original paths beside their simplified forms, so the tolerance can change.
class PolygonSimplifier {
public:
    float tolerance = 0;
    void SetPaths(std::vector<std::vector<Vector2>> paths) { original_ = std::move(paths); }
    const std::vector<std::vector<Vector2>>& originalPaths() const { return original_; }
    std::vector<std::vector<Vector2>> Simplified() const;

private:
    std::vector<std::vector<Vector2>> original_;
};

}  // namespace engine::geometry
