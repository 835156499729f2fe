/*
 * Records where the objects of enabled trail renderers have been. OnEnable and OnDisable keep the
 * shared list of live renderers, and UpdateAll samples those with the current time. Points are
 * appended, so they run from oldest to newest.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
std::vector<TrailRenderer*>& Live() {
    static std::vector<TrailRenderer*> v;
    return v;
}
}  // namespace

TrailRenderer::~TrailRenderer() { std::erase(Live(), this); }
void TrailRenderer::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void TrailRenderer::OnDisable() { std::erase(Live(), this); }

Vector3 TrailRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) {
        Debug::LogWarning(fmt::format("TrailRenderer.GetPosition: index {} out of range ({})", i, positionCount()));
        return {};
    }
    return points_[static_cast<size_t>(i)].p;
}

void TrailRenderer::Sample(float now) {
    // Expiry runs even when not emitting, so a stopped trail still dies away. It also comes before
    // the distance test: once the list is empty, an object at rest gets a new point without
    // moving.
    std::erase_if(points_, [&](const Point& p) { return now - p.t >= time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().p, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::UpdateAll() {
    auto live = Live();
    for (TrailRenderer* t : live) t->Sample(Time::time);
}

void TrailRenderer::ResetAll() { Live().clear(); }

}  // namespace engine
