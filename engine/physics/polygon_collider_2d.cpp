/*
 * Holds a polygon collider's outlines in local space and writes them out transformed on request.
 * Each setter refuses or corrects bad input before it touches paths_, then calls ShapeChanged, so
 * the points BuildShape runs through its matrix are finite. The sprite overload only gathers
 * outlines and leaves checking and storing to the other SetPaths.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {
bool Finite(const PolygonCollider2D::Path& p) {
    for (auto& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}
}  // namespace

void PolygonCollider2D::SetPathCount(int n) {
    if (n < 0) {
        Debug::LogWarning(
            fmt::format("PolygonCollider2D on \"{}\": path count {} is invalid, using 0", gameObject()->name, n));
        // Must not stay negative: -1 cast to size_t would ask resize for an enormous count.
        n = 0;
    }
    paths_.resize(static_cast<size_t>(n));
    ShapeChanged();
}

PolygonCollider2D::Path PolygonCollider2D::GetPath(int i) const {
    if (i < 0 || i >= pathCount()) {
        Debug::LogWarning(fmt::format("PolygonCollider2D on \"{}\": no path {}", gameObject()->name, i));
        return {};
    }
    return paths_[static_cast<size_t>(i)];
}

void PolygonCollider2D::SetPath(int i, Path points) {
    if (i < 0) {
        Debug::LogWarning(fmt::format("PolygonCollider2D on \"{}\": no path {}", gameObject()->name, i));
        return;
    }
    // Tested before the resize below, so a refused path leaves both the count and the old points
    // as they were.
    if (!Finite(points)) {
        Debug::LogWarning(
            fmt::format("PolygonCollider2D on \"{}\": path {} has non-finite points, ignored", gameObject()->name, i));
        return;
    }
    // Growing fills the gap with empty paths: index 3 on a collider with one path gives four, 1
    // and 2 being empty.
    if (i >= pathCount()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
    ShapeChanged();
}

// All or nothing: one non-finite point in one path keeps the whole previous set.
void PolygonCollider2D::SetPaths(std::vector<Path> paths) {
    for (auto& p : paths)
        if (!Finite(p)) {
            Debug::LogWarning(
                fmt::format("PolygonCollider2D on \"{}\": outline has non-finite points, ignored", gameObject()->name));
            return;
        }
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider2D::SetPaths(const Sprite* sprite) {
    if (!sprite || sprite->IsDestroyed()) {
        Debug::LogWarning(
            fmt::format("PolygonCollider2D on \"{}\": no sprite to take the outline from", gameObject()->name));
        return;
    }
    std::vector<Path> paths(static_cast<size_t>(sprite->GetPhysicsShapeCount()));
    for (int i = 0; i < sprite->GetPhysicsShapeCount(); ++i) sprite->GetPhysicsShape(i, paths[static_cast<size_t>(i)]);
    SetPaths(std::move(paths));
}

void PolygonCollider2D::BuildShape(const physics2d::Affine2& m, physics2d::Shape2D& out) const {
    out.circle = false;
    out.radius = 0;
    out.paths.clear();
    out.paths.reserve(paths_.size());
    Vector2 o = offset();
    for (auto& p : paths_) {
        std::vector<Vector2> w;
        w.reserve(p.size());
        // The offset goes in before the matrix, so it is scaled and rotated too: at scale 2,
        // vertex (1, 0) with offset (1, 0) lands at (4, 0).
        for (auto& v : p) w.push_back(m.Apply(v + o));
        out.paths.push_back(std::move(w));
    }
}

}  // namespace engine
