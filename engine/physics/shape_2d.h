#pragma once
// Plain 2D geometry of collider shapes: the affine map of a transform seen from the front,
// and shapes placed by it. Used for point tests without a physics step and to feed the
// physics world; knows nothing of the solver.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Transform;

namespace physics2d {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Largest stretch of the two axes: how a circle's radius scales.
    float ScaleMax() const;
    float Determinant() const { return a * d - b * c; }
    // this after o: (this * o)(p) == this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        Affine2 r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    // Inline: the physics step asks this of every moved collider.
    bool Near(const Affine2& o, float eps = 1e-5f) const {
        return Close(a, o.a, eps) && Close(b, o.b, eps) && Close(c, o.c, eps) && Close(d, o.d, eps) &&
               Close(tx, o.tx, eps) && Close(ty, o.ty, eps);
    }
    static bool Close(float x, float y, float eps) {
        return std::fabs(x - y) <= eps * std::max(1.0f, std::max(std::fabs(x), std::fabs(y)));
    }

    // The full world placement of a transform (position, rotation, scale and every parent).
    static Affine2 Of(const Transform& t);
    // A rigid frame: rotation by angle (radians) then translation.
    static Affine2 Frame(Vector2 pos, float angle);
    // Inverse of a rigid frame.
    static Affine2 FrameInverse(Vector2 pos, float angle);
    // The same from the cosine and sine of the angle.
    static Affine2 FrameInverse(Vector2 pos, float cs, float sn);
};

// A circle, or a set of closed paths (even-odd filled) grown by radius.
struct Shape2D {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<std::vector<Vector2>> paths;

    bool Empty() const;
    bool Contains(Vector2 p) const;
    Vector2 Closest(Vector2 p) const;
    // False for an empty shape.
    bool Aabb(Vector2& mn, Vector2& mx) const;
};

// Splits a simple polygon (either winding) into triangles. Returns false when the path is
// self-intersecting or degenerate beyond repair; the triangles found so far are kept.
bool Triangulate(const std::vector<Vector2>& path, std::vector<std::array<Vector2, 3>>& out);
bool IsConvex(const std::vector<Vector2>& path);
float SignedArea(const std::vector<Vector2>& path);

}  // namespace physics2d
}  // namespace engine
