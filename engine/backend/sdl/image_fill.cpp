#include "engine/backend/sdl/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Where the ray from hub at angle a (degrees) leaves the unit square.
Vector2 RayToEdge(Vector2 hub, float a) {
    float rad = a * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - hub.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -hub.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - hub.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -hub.y / dy);
    return {Mathf::Clamp01(hub.x + dx * t), Mathf::Clamp01(hub.y + dy * t)};
}

std::vector<Vector2> Wedge(Vector2 hub, float start, float sweep) {
    std::vector<float> angles{start, start + sweep};
    // Corners inside the wedge, so the outline follows the square exactly.
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (const Vector2& c : corners) {
        Vector2 d = c - hub;
        if (d.sqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        for (float k = -720; k <= 720; k += 360)
            if (a + k > lo && a + k < hi) angles.push_back(a + k);
    }
    std::sort(angles.begin(), angles.end());
    if (sweep < 0) std::reverse(angles.begin(), angles.end());
    std::vector<Vector2> out{hub};
    for (float a : angles) out.push_back(RayToEdge(hub, a));
    return out;
}

}  // namespace

std::vector<Vector2> FillOutline(ui::Image::FillMethod method, int origin, bool clockwise, float amount) {
    using M = ui::Image::FillMethod;
    float f = Mathf::Clamp01(amount);
    if (f <= 0) return {};
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case M::Horizontal: {
            float a = origin == 1 ? 1 - f : 0, b = origin == 1 ? 1 : f;
            return {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
        }
        case M::Vertical: {
            float a = origin == 1 ? 1 - f : 0, b = origin == 1 ? 1 : f;
            return {{0, a}, {1, a}, {1, b}, {0, b}};
        }
        case M::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right.
            const Vector2 hubs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float inward[4] = {45, -45, -135, 135};
            float start = inward[origin] + (clockwise ? 45.0f : -45.0f);
            return Wedge(hubs[origin], start, (clockwise ? -90.0f : 90.0f) * f);
        }
        case M::Radial180: {
            // Origins: bottom, left, top, right edge.
            const Vector2 hubs[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float inward[4] = {90, 0, -90, 180};
            float start = inward[origin] + (clockwise ? 90.0f : -90.0f);
            return Wedge(hubs[origin], start, (clockwise ? -180.0f : 180.0f) * f);
        }
        case M::Radial360: {
            // Origins: bottom, right, top, left.
            const float starts[4] = {-90, 0, 90, 180};
            return Wedge({0.5f, 0.5f}, starts[origin], (clockwise ? -360.0f : 360.0f) * f);
        }
    }
    return {};
}

}  // namespace engine::sdl
