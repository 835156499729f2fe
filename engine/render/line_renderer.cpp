/*
 * Stores a polyline's points and derives a world-space box from them. SetPositionCount sizes the
 * list first, since SetPosition writes only to indices that already exist. Bad input logs a
 * warning and never reaches the vector.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) {
        Debug::LogWarning("LineRenderer: negative position count; using 0");
        n = 0;
    }
    points_.resize(static_cast<size_t>(n));
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) {
        Debug::LogWarning(fmt::format("LineRenderer.GetPosition: index {} out of range ({})", i, positionCount()));
        return {};
    }
    return points_[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Debug::LogWarning(fmt::format("LineRenderer.SetPosition: index {} out of range ({})", i, positionCount()));
        return;
    }
    points_[static_cast<size_t>(i)] = p;
}

Bounds LineRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : transform()->TransformPoint(p); };
    // Starting from the first point at zero size keeps the world origin out of the box unless a
    // point lies there.
    Bounds b(world(points_[0]), Vector3::zero());
    for (auto& p : points_) b.Encapsulate(world(p));
    return b;
}

}  // namespace engine
