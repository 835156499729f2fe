#pragma once
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class Sprite;

// One or more closed paths in local space (moved by the offset). Overlapping paths follow
// the even-odd rule, so a path inside another is a hole. Paths may be concave; the physics
// world splits them into convex pieces. A new collider has no path and contains nothing.
class PolygonCollider2D : public Collider2D {
public:
    using Path = std::vector<Vector2>;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // New paths are empty; surplus paths are dropped.
    void SetPathCount(int n);
    // Empty for an index out of range (with a warning).
    Path GetPath(int i) const;
    void SetPath(int i, Path points);
    const std::vector<Path>& paths() const { return paths_; }
    // Replaces every path, e.g. with a sprite's physics outline.
    void SetPaths(std::vector<Path> paths);
    // One path per physics outline of the sprite, in the sprite's local units.
    void SetPaths(const Sprite* sprite);

    void BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const override;

private:
    std::vector<Path> paths_;
};

}  // namespace engine
