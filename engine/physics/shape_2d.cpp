/*
 * Does the plane geometry behind collider shapes: affine maps from transforms and body poses,
 * point, distance and bounds queries, and cutting outlines into triangles. A shape is either a
 * circle or a set of closed paths, filled even-odd and thickened by its radius. Contains and
 * Closest try the bare fill first, then measure to the nearest edge to take in the radius. The
 * path queries pass over paths with fewer than three points. Nothing is kept between calls;
 * results go out by value or through reference parameters.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"

namespace engine::physics2d {

// (a, b) and (c, d) are the images of the unit x and y axes, so the longer one is taken: scale (2,
// -3) gives 3 at any rotation.
float Affine2::ScaleMax() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

Affine2 Affine2::Of(const Transform& t) {
    const Vector3 lp = t.localPosition(), s = t.localScale();
    const Quaternion q = t.localRotation();
    // One NaN or infinity makes the whole sum non-finite, so a single test covers all ten inputs.
    // Such values must take the general path, since zero times infinity is NaN and those products
    // are left out below.
    if (!t.parent() && std::isfinite(lp.x + lp.y + lp.z + s.x + s.y + s.z + q.x + q.y + q.z + q.w)) {
        // A root (most bodies): Transform::TransformPoint of the origin and the two axes with
        // the products by zero left out. Finite inputs give the same values bit for bit, up
        // to the sign of a zero; the step asks this of every moved collider.
        const float ux = q.x, uy = q.y, uz = q.z, w = q.w;
        // right: v = (s.x, 0, 0), t = 2 u x v
        const float rty = (uz * s.x) * 2.0f, rtz = (-(uy * s.x)) * 2.0f;
        const float rx = s.x + (uy * rtz - uz * rty), ry = rty * w - ux * rtz;
        // up: v = (0, s.y, 0)
        const float utx = (-(uz * s.y)) * 2.0f, utz = (ux * s.y) * 2.0f;
        const float qx = utx * w + uy * utz, qy = s.y + (uz * utx - ux * utz);
        // Adding and then subtracting lp is not redundant: it repeats the rounding of the general
        // path below, where the origin is subtracted from a transformed point. Plain rx could
        // differ in the last bits.
        return {(lp.x + rx) - lp.x, (lp.y + ry) - lp.y, (lp.x + qx) - lp.x, (lp.y + qy) - lp.y, lp.x, lp.y};
    }
    Vector3 o = t.TransformPoint(Vector3::zero());
    // Subtracting the transformed origin removes the translation and leaves the axis images, with
    // parent rotation and scale included.
    Vector3 ex = t.TransformPoint(Vector3::right()) - o;
    Vector3 ey = t.TransformPoint(Vector3::up()) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

// The angle is in radians; a quarter turn sends the x axis to (0, 1).
Affine2 Affine2::Frame(Vector2 pos, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return {cs, sn, -sn, cs, pos.x, pos.y};
}

Affine2 Affine2::FrameInverse(Vector2 pos, float angle) { return FrameInverse(pos, std::cos(angle), std::sin(angle)); }

// Takes the cosine and sine so that a caller who has them skips the trigonometry. With pos (2, 0)
// and a quarter turn (cs 0, sn 1), the point (2, 1) maps to (1, 0).
Affine2 Affine2::FrameInverse(Vector2 pos, float cs, float sn) {
    // R^T (p - pos)
    return {cs, -sn, sn, cs, -(cs * pos.x + sn * pos.y), -(-sn * pos.x + cs * pos.y)};
}

namespace {
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A zero-length segment is just its start point; this also keeps the division below from being
    // 0 / 0.
    if (len2 <= 0) return a;
    float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}
// Twice the signed area of a, b, c: positive when they turn counter-clockwise, 0 when they are
// collinear.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
}  // namespace

bool Shape2D::Empty() const {
    // A circle is never empty, even with radius 0.
    if (circle) return false;
    for (auto& p : paths)
        if (p.size() >= 3) return false;
    return true;
}

namespace {
// Even-odd fill of the paths, without the radius.
bool InsidePaths(const std::vector<std::vector<Vector2>>& paths, Vector2 p) {
    // Shared by all paths, which is what makes holes: from (2, 2), in a square 0..4 with a hole
    // 1..3, the ray towards +x crosses x = 3 and x = 4, flips twice and ends outside.
    bool inside = false;
    for (auto& path : paths) {
        size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2& a = path[i];
            const Vector2& b = path[j];
            // The half-open test counts a vertex level with p once, not twice, and skips
            // horizontal edges, so b.y - a.y below is not zero.
            if ((a.y > p.y) != (b.y > p.y)) {
                float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

// Nearest point on the paths' outlines; false when there is no outline.
bool NearestOnEdges(const std::vector<std::vector<Vector2>>& paths, Vector2 p, Vector2& out, float& dist2) {
    dist2 = std::numeric_limits<float>::max();
    bool any = false;
    for (auto& path : paths) {
        size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 q = ClosestOnSegment(p, path[j], path[i]);
            float d2 = (q - p).sqrMagnitude();
            // Strictly less, so on a tie the earlier edge wins. Without any edge, out keeps what
            // the caller put there.
            if (d2 < dist2) {
                dist2 = d2;
                out = q;
                any = true;
            }
        }
    }
    return any;
}
}  // namespace

bool Shape2D::Contains(Vector2 p) const {
    if (circle) return (p - center).sqrMagnitude() <= radius * radius;
    if (InsidePaths(paths, p)) return true;
    if (radius <= 0) return false;
    Vector2 q;
    float d2;
    // The radius widens the fill on every outline, so holes shrink: with radius 0.5, a point 0.3
    // from an edge has d2 0.09 against 0.25 and is inside.
    return NearestOnEdges(paths, p, q, d2) && d2 <= radius * radius;
}

Vector2 Shape2D::Closest(Vector2 p) const {
    if (circle) {
        Vector2 d = p - center;
        float m = d.magnitude();
        if (m <= radius) return p;
        return center + d * (radius / m);
    }
    if (InsidePaths(paths, p)) return p;
    Vector2 q = p;
    float d2;
    // With no usable outline the point itself comes back, just as for a point inside; Empty tells
    // the two apart.
    if (!NearestOnEdges(paths, p, q, d2)) return p;
    if (radius > 0) {
        float dist = std::sqrt(d2);
        if (dist <= radius) return p;
        // Steps from the edge towards p by the radius: edge point (4, 2), p (6, 2) and radius 0.5
        // give (4.5, 2). Here dist exceeds a positive radius, so the division is sound.
        q = q + (p - q) * (radius / dist);
    }
    return q;
}

// On false, mn and mx are left unset, so the result must be checked before they are read.
bool Shape2D::Aabb(Vector2& mn, Vector2& mx) const {
    if (circle) {
        mn = center - Vector2{radius, radius};
        mx = center + Vector2{radius, radius};
        return true;
    }
    bool any = false;
    for (auto& path : paths) {
        if (path.size() < 3) continue;
        for (auto& v : path) {
            if (!any) {
                mn = mx = v;
                any = true;
            }
            mn.x = std::min(mn.x, v.x);
            mn.y = std::min(mn.y, v.y);
            mx.x = std::max(mx.x, v.x);
            mx.y = std::max(mx.y, v.y);
        }
    }
    if (any && radius > 0) {
        mn -= Vector2{radius, radius};
        mx += Vector2{radius, radius};
    }
    return any;
}

// Shoelace sum, positive for counter-clockwise paths: the unit square gives 1, or -1 when
// reversed. Doubles limit the loss when large products cancel.
float SignedArea(const std::vector<Vector2>& path) {
    double s = 0;
    size_t n = path.size();
    for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++)
        s += static_cast<double>(path[j].x) * path[i].y - static_cast<double>(path[i].x) * path[j].y;
    return static_cast<float>(s * 0.5);
}

bool IsConvex(const std::vector<Vector2>& path) {
    size_t n = path.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(path[i], path[(i + 1) % n], path[(i + 2) % n]);
        // Nearly straight corners have no reliable turn direction, so they are skipped. A path
        // made only of these leaves sign at 0 and returns false.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

// Ear clipping: cuts off one convex corner that holds no other vertex, then starts over on the
// rest. The square (0,0), (2,0), (2,2), (0,2) loses the corner at (0,0) first and leaves one
// triangle. Triangles are appended counter-clockwise to out, and those already added stay there
// when it returns false.
bool Triangulate(const std::vector<Vector2>& path, std::vector<std::array<Vector2, 3>>& out) {
    std::vector<Vector2> poly;
    // Drop repeated points (closing point included): they make zero-length edges.
    for (auto& v : path)
        if (poly.empty() || (v - poly.back()).sqrMagnitude() > 1e-12f) poly.push_back(v);
    while (poly.size() > 1 && (poly.front() - poly.back()).sqrMagnitude() <= 1e-12f) poly.pop_back();
    if (poly.size() < 3) return false;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());  // counter-clockwise from here

    auto inTri = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex
        // touching the cut also blocks the ear.
        return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
    };
    std::vector<size_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            size_t ip = idx[(i + n - 1) % n], ic = idx[i], in = idx[(i + 1) % n];
            Vector2 a = poly[ip], b = poly[ic], c = poly[in];
            float cr = Cross(a, b, c);
            if (cr <= 0) {
                if (std::fabs(cr) < 1e-12f) {  // collinear vertex: drop it, it adds no area
                    idx.erase(idx.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                continue;  // reflex
            }
            bool ear = true;
            for (size_t k : idx) {
                if (k == ip || k == ic || k == in) continue;
                if (inTri(poly[k], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // The erase has shifted idx and made n stale, so the scan must restart.
            break;
        }
        // A pass that removes nothing would repeat forever, so a ring without an ear ends in
        // failure.
        if (!clipped || ++guard > 100000) return false;
    }
    // The last three points may be collinear; they are then left out, and the call still succeeds.
    if (Cross(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 0) out.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
    return true;
}

}  // namespace engine::physics2d
