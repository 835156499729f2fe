/*
 * Checks and sizes everything once in Start, then recomputes the whole line in each Update from
 * the current positions of the first three points. `ready_` joins the two: it is set only after
 * the renderer and point checks pass, so a line that fails them logs once and stays idle.
 */
#include "game/widgets/curve_line.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Debug;
using engine::Vector2;
using engine::Vector3;

void CurveLine::Start() {
    renderer = engine::Ref<engine::LineRenderer>(gameObject()->GetComponent<engine::LineRenderer>());
    if (!renderer) {
        Debug::LogError("CurveLine " + gameObject()->name + ": no line renderer");
        return;
    }
    if (points.size() < 3) {
        Debug::LogError("CurveLine " + gameObject()->name + ": needs 3 points, has " + std::to_string(points.size()));
        return;
    }
    if (pathCount < 2) {
        // Both ends of the curve need a point of their own.
        Debug::LogError("CurveLine " + gameObject()->name + ": pathCount " + std::to_string(pathCount) +
                        " is below 2; using 2");
        pathCount = 2;
    }
    // Sized only here, while Update writes pathCount entries, so pathCount must not grow after
    // Start.
    values.assign(static_cast<size_t>(pathCount), Vector3{0, 0, 0});
    renderer->SetPositionCount(pathCount);
    renderer->SetEnabled(true);
    ready_ = true;
}

void CurveLine::Update() {
    if (!ready_ || !renderer) return;
    for (int k = 0; k < 3; ++k)
        if (!points[static_cast<size_t>(k)]) return;  // a point went with its object
    auto xy = [this](int k) {
        Vector3 p = points[static_cast<size_t>(k)]->transform()->position();
        return Vector2{p.x, p.y};
    };
    const Vector2 a = xy(0), b = xy(1), c = xy(2);
    for (int i = 0; i < pathCount; ++i) {
        // Dividing by pathCount - 1 puts the last sample on the end point: with 30, i runs to 29
        // and t to 1. A count of 1 would divide by zero, hence the minimum in Start.
        const float t = static_cast<float>(i) / static_cast<float>(pathCount - 1);
        const Vector2 q = Top::Common::TidlowCommon::GetCurve(a, b, c, t);
        values[static_cast<size_t>(i)] = Vector3{q.x, q.y, 0};
    }
    renderer->SetPositions(values);
}

}  // namespace Zaridar
