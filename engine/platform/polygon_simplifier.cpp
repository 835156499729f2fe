/*
 * Thins outlines by marking the points to keep and then copying those in their original order.
 * Mark does the work on an index range whose ends are fixed. An open line is one such range, while
 * a closed one is cut into two at a far point and the marks are merged. PolygonSimplifier applies
 * the closed form to each stored path on request and leaves its originals untouched.
 */
#include "engine/platform/polygon_simplifier.h"

#include <cmath>

namespace engine::geometry {
namespace {

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Both ends coincide, so there is no direction to project on, and dividing by len2 would fail.
    if (len2 <= 0) return (p - a).magnitude();
    // Clamping measures past an end to that end: for p (5,4) and segment (0,0)-(2,0), t is 10/4,
    // clamped to 1, and the distance is 5.
    float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return (p - (a + ab * t)).magnitude();
}

// Marks the points to keep between first and last (both kept by the caller); iterative so
// that long outlines cannot exhaust the stack.
void Mark(const std::vector<Vector2>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    std::vector<std::pair<size_t, size_t>> work{{first, last}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        if (b <= a + 1) continue;
        // Starting below zero lets even a point lying on the segment be chosen as the candidate.
        float best = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            float d = DistanceToSegment(pts[i], pts[a], pts[b]);
            if (d > best) {
                best = d;
                at = i;
            }
        }
        // Only a distance strictly above the tolerance splits the range. The split point lies
        // strictly inside, so both halves are shorter and the loop ends.
        if (best > tol) {
            keep[at] = true;
            work.push_back({a, at});
            work.push_back({at, b});
        }
    }
}
}  // namespace

std::vector<Vector2> SimplifyPolyline(const std::vector<Vector2>& points, float tolerance) {
    // The negated test also returns the input unchanged for a NaN tolerance.
    if (!(tolerance > 0) || points.size() < 3) return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    Mark(points, 0, points.size() - 1, tolerance, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

std::vector<Vector2> SimplifyPolygon(const std::vector<Vector2>& points, float tolerance) {
    if (!(tolerance > 0) || points.size() < 4) return points;
    size_t far = 0;
    // Starting at -1 makes far at least 1 even when the points all coincide, so the first range is
    // never empty.
    float best = -1;
    for (size_t i = 1; i < points.size(); ++i) {
        float d = (points[i] - points[0]).sqrMagnitude();
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<bool> keep(points.size(), false);
    keep[0] = keep[far] = true;
    Mark(points, 0, far, tolerance, keep);
    // The closing half runs from `far` through the end back to the first point.
    std::vector<Vector2> back(points.begin() + far, points.end());
    back.push_back(points[0]);
    std::vector<bool> keepBack(back.size(), false);
    Mark(back, 0, back.size() - 1, tolerance, keepBack);
    // Index i in back is far + i in points. Both ends are skipped: they are far and point 0,
    // already kept.
    for (size_t i = 1; i + 1 < back.size(); ++i)
        if (keepBack[i]) keep[far + i] = true;
    std::vector<Vector2> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    // A unit square with tolerance 1 also arrives here: its two corners off the diagonal are 0.707
    // away and were dropped. The first of them, index 1, is restored, giving a triangle.
    if (out.size() < 3) {
        // Only a flat outline gets here: keep the point farthest from the kept segment.
        size_t at = 0;
        float d = -1;
        for (size_t i = 0; i < points.size(); ++i) {
            if (keep[i]) continue;
            float di = DistanceToSegment(points[i], points[0], points[far]);
            if (di > d) {
                d = di;
                at = i;
            }
        }
        keep[at] = true;
        out.clear();
        for (size_t i = 0; i < points.size(); ++i)
            if (keep[i]) out.push_back(points[i]);
    }
    return out;
}

std::vector<std::vector<Vector2>> PolygonSimplifier::Simplified() const {
    std::vector<std::vector<Vector2>> out;
    out.reserve(original_.size());
    for (auto& p : original_) out.push_back(SimplifyPolygon(p, tolerance));
    return out;
}

}  // namespace engine::geometry
