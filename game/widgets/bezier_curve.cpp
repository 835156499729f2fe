/*
 * Measures each segment as a chain of short chords and finds the one that holds the wanted
 * fraction of the path. Two measurements are kept: length() holds the total until SetDirty, while
 * segmentLengths() holds one length per segment and checks on each call whether they still apply.
 * Segment shapes come from GetPoint for a pair of points, which picks the degree from their
 * handles. A BezierPoint joins through SetCurve and reports its later changes through SetDirty.
 */
#include "game/widgets/bezier_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/widgets/bezier_point.h"

namespace Zaridar {

using engine::Debug;
using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kNoHandle = 1e-10f;
bool HasHandle(Vector3 h) { return h.sqrMagnitude() >= kNoHandle; }
}  // namespace

void BezierCurve::SetClose(bool value) {
    if (close_ == value) return;
    close_ = value;
    SetDirty();
}

float BezierCurve::length() {
    if (dirty_) {
        float total = 0;
        const int n = pointCount();
        for (int i = 0; i + 1 < n; ++i) total += ApproximateLength((*this)[i], (*this)[i + 1], resolution);
        if (close_ && n > 0) total += ApproximateLength((*this)[n - 1], (*this)[0], resolution);
        length_ = total;
        // Clearing the flag also lets the points look for movement again, as their Update skips
        // the check while the path is dirty. A new `resolution` takes effect only at the next
        // measurement.
        dirty_ = false;
    }
    return length_;
}

BezierPoint* BezierCurve::operator[](int i) const {
    if (i < 0 || i >= pointCount()) return nullptr;
    return points_[static_cast<size_t>(i)].get();
}

Vector3 BezierCurve::GetPointAt(float t, int res) {
    const int n = pointCount();
    if (n == 0) {
        Debug::LogError("BezierCurve " + gameObject()->name + ": GetPointAt on a path without points");
        return transform()->position();
    }
    if (n == 2) return GetPoint((*this)[0], (*this)[1], t);
    if (t <= 0) return (*this)[0]->position();
    if (t >= 0.998f) return (*this)[n - 1]->position();
    const float total_length = length();
    // A path whose points all coincide has no fraction to walk.
    if (n == 1 || !(total_length > 0)) return (*this)[0]->position();

    // The total and these lengths can be sampled at different densities, 30 and 500 by default, so
    // the shares need not add up to exactly 1. An open path that runs out of segments ends on its
    // last point.
    const std::vector<float>& lengths = segmentLengths(res);
    float total = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const float share = lengths[static_cast<size_t>(i)] / total_length;
        // Lengths 3 and 1 give shares 0.75 and 0.25: t = 0.9 passes the first segment and enters
        // the second at (0.9 - 0.75) / 0.25 = 0.6. `total` is at most t here, so a chosen segment
        // has a share above 0 to divide by.
        if (total + share > t) return GetPoint((*this)[i], (*this)[i + 1], (t - total) / share);
        total += share;
    }
    if (close_) {
        const float share = lengths[static_cast<size_t>(n - 1)] / total_length;
        if (share > 0) return GetPoint((*this)[n - 1], (*this)[0], (t - total) / share);
    }
    return (*this)[n - 1]->position();
}

const std::vector<float>& BezierCurve::segmentLengths(int res) {
    const int n = pointCount();
    bool fresh = walkRes_ == res && walkShape_ == shape_ && walkVersions_.size() == static_cast<size_t>(n);
    for (int i = 0; fresh && i < n; ++i) {
        const BezierPoint* p = (*this)[i];
        fresh = walkVersions_[static_cast<size_t>(i)] == (p ? p->transform()->version() : 0u);
    }
    if (fresh) return walkLengths_;
    // On an open path the last slot stays 0, since no segment leaves the last point.
    walkLengths_.assign(static_cast<size_t>(n), 0.0f);
    walkVersions_.assign(static_cast<size_t>(n), 0u);
    for (int i = 0; i < n; ++i) {
        const BezierPoint* p = (*this)[i];
        walkVersions_[static_cast<size_t>(i)] = p ? p->transform()->version() : 0u;
        // Segment i runs to the next point; the last one closes the loop.
        if (i + 1 < n)
            walkLengths_[static_cast<size_t>(i)] = ApproximateLength(p, (*this)[i + 1], res);
        else if (close_ && n > 1)
            walkLengths_[static_cast<size_t>(i)] = ApproximateLength(p, (*this)[0], res);
    }
    walkRes_ = res;
    walkShape_ = shape_;
    return walkLengths_;
}

// Only lists the point and does not set the point's own curve reference, without which its moves
// and handle changes go unreported. BezierPoint::SetCurve does both.
void BezierCurve::AddPoint(BezierPoint* point) {
    if (!point) {
        Debug::LogError("BezierCurve " + gameObject()->name + ": AddPoint without a point");
        return;
    }
    points_.emplace_back(point);
    SetDirty();
}

BezierPoint* BezierCurve::AddPointAt(Vector3 position) {
    auto* go = engine::GameObject::Create("Point " + std::to_string(pointCount()), transform());
    go->transform()->SetPosition(position);
    auto* p = go->AddComponent<BezierPoint>();
    // SetCurve calls AddPoint, so adding the point here as well would list it twice. The name is
    // built before that, so the first point is "Point 0".
    p->SetCurve(this);
    return p;
}

void BezierCurve::RemovePoint(BezierPoint* point) {
    auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& r) { return r.get() == point; });
    if (it == points_.end()) return;
    points_.erase(it);
    SetDirty();
}

std::vector<BezierPoint*> BezierCurve::GetAnchorPoints() const {
    std::vector<BezierPoint*> out;
    out.reserve(points_.size());
    for (const auto& r : points_) out.push_back(r.get());
    return out;
}

int BezierCurve::GetPointIndex(const BezierPoint* point) const {
    for (size_t i = 0; i < points_.size(); ++i)
        if (points_[i].get() == point) return static_cast<int>(i);
    return -1;
}

// The segment leaves p1 by handle2 and enters p2 by handle1: both give a cubic, one a quadratic,
// neither a line. With one point missing, every t gives the other's position, so its measured
// length is 0.
Vector3 BezierCurve::GetPoint(const BezierPoint* p1, const BezierPoint* p2, float t) {
    if (!p1 || !p2) {
        Debug::LogError("BezierCurve.GetPoint: a segment needs two points");
        return p1 ? p1->position() : p2 ? p2->position() : Vector3{};
    }
    const bool out = HasHandle(p1->handle2());
    const bool in = HasHandle(p2->handle1());
    if (out && in)
        return GetCubicCurvePoint(p1->position(), p1->globalHandle2(), p2->globalHandle1(), p2->position(), t);
    if (out) return GetQuadraticCurvePoint(p1->position(), p1->globalHandle2(), p2->position(), t);
    if (in) return GetQuadraticCurvePoint(p1->position(), p2->globalHandle1(), p2->position(), t);
    return GetLinearPoint(p1->position(), p2->position(), t);
}

// Bernstein sum: three points at t = 0.5 get the weights 0.25, 0.5 and 0.25. At t = 0 the first
// point gets full weight because std::pow(0, 0) is 1.
Vector3 BezierCurve::GetPoint(float t, const std::vector<Vector3>& points) {
    t = Mathf::Clamp01(t);
    const int m = static_cast<int>(points.size()) - 1;
    Vector3 sum{0, 0, 0};
    for (int j = 0; j <= m; ++j) {
        const float w = static_cast<float>(BinomialCoefficient(j, m)) * std::pow(1 - t, static_cast<float>(m - j)) *
                        std::pow(t, static_cast<float>(j));
        sum += points[static_cast<size_t>(j)] * w;
    }
    return sum;
}

Vector3 BezierCurve::GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1 - t;
    return p1 * (u * u * u) + p2 * (3 * u * u * t) + p3 * (3 * u * t * t) + p4 * (t * t * t);
}

Vector3 BezierCurve::GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = Mathf::Clamp01(t);
    const float u = 1 - t;
    return p1 * (u * u) + p2 * (2 * u * t) + p3 * (t * t);
}

// Uses t as given, unlike the curved forms, which clamp it: from 0 to 10, t = 1.5 gives 15.
Vector3 BezierCurve::GetLinearPoint(Vector3 p1, Vector3 p2, float t) { return p1 + (p2 - p1) * t; }

// A sum of chords is never longer than the curve, apart from rounding, and matches it on a
// straight segment. `res` is raised to 1 because it is a divisor.
float BezierCurve::ApproximateLength(const BezierPoint* p1, const BezierPoint* p2, int res) {
    if (res < 1) res = 1;
    float total = 0;
    Vector3 last = GetPoint(p1, p2, 0);
    for (int i = 1; i <= res; ++i) {
        const Vector3 now = GetPoint(p1, p2, static_cast<float>(i) / static_cast<float>(res));
        total += (now - last).magnitude();
        last = now;
    }
    return total;
}

std::vector<Vector3> BezierCurve::DrawCurve(const BezierPoint* p1, const BezierPoint* p2, int res) {
    if (res < 1) res = 1;
    std::vector<Vector3> line;
    line.reserve(static_cast<size_t>(res) + 1);
    for (int i = 0; i <= res; ++i) line.push_back(GetPoint(p1, p2, static_cast<float>(i) / static_cast<float>(res)));
    return line;
}

int BezierCurve::BinomialCoefficient(int i, int n) {
    if (i < 0 || n < 0 || i > n) return 0;
    // Built up term by term so that it stays exact where the factorials would wrap.
    const int k = std::min(i, n - i);
    int64_t c = 1;
    for (int j = 1; j <= k; ++j) {
        // C(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10. Each partial result is itself a
        // binomial coefficient, so the division is exact, and they never shrink, so one past the
        // int limit means the final value is too.
        c = c * (n - k + j) / j;
        if (c > std::numeric_limits<int>::max()) {
            Debug::LogError("BezierCurve.BinomialCoefficient(" + std::to_string(i) + ", " + std::to_string(n) +
                            ") does not fit an int");
            return 0;
        }
    }
    return static_cast<int>(c);
}

int BezierCurve::Factoral(int i) {
    uint32_t f = 1;
    // Unsigned arithmetic keeps the wrap defined, where signed overflow would be undefined
    // behaviour. 13! comes out as 1932053504.
    for (int k = 2; k <= i; ++k) f *= static_cast<uint32_t>(k);
    return static_cast<int>(f);
}

}  // namespace Zaridar
