/*
 * Holds the longer maths routines: angles between vectors, conversion between Euler angles and
 * quaternions, interpolation of rotations, colour text and box tests. Angles are degrees at the
 * interface and radians inside. Inputs to acos and asin are clamped first, because rounding can
 * push a cosine just past 1 and the result would be NaN.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

float Vector2::Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero-length vector has no direction; returning 0 avoids dividing by zero.
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Positive when b lies counter-clockwise from a with y up: right to up is +90, up to right is -90.
// Opposite vectors give +180, since Sign(0) is 1.
float Vector2::SignedAngle(Vector2 a, Vector2 b) {
    float s = Mathf::Sign(a.x * b.y - a.y * b.x);
    return Angle(a, b) * s;
}

Vector2 Vector2::MoveTowards(Vector2 c, Vector2 t, float d) {
    Vector2 diff = t - c;
    float m = diff.magnitude();
    // Returning t itself lands exactly on the target without overshoot. The zero test matters when
    // d is negative, which otherwise moves away from t.
    if (m <= d || m == 0.0f) return t;
    return c + diff / m * d;
}

Vector3 Vector3::MoveTowards(Vector3 c, Vector3 t, float d) {
    Vector3 diff = t - c;
    float m = diff.magnitude();
    if (m <= d || m == 0.0f) return t;
    return c + diff / m * d;
}

// Rotation order z, x, y (applied to a vector: first z, then x, then y).
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

// Needs an axis longer than 1e-5; below that normalized() gives zero and the axis part vanishes.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Brings an angle into [0, 360): -90 becomes 270. The later checks against 360 are needed because
// adding 360 to a tiny negative, or rounding, can give exactly 360.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    // Round away float noise so that 90 reads as 90, not 89.99999.
    float r = std::round(a * 10000.0f) / 10000.0f;
    if (std::fabs(r - a) < 1e-4f) a = r;
    if (a >= 360.0f) a = 0.0f;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinx = 2.0f * (w * x - y * z);
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = ±90 the y and z turns share one axis, so only their combination can be recovered.
    // It all goes to y: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::asin(sinx);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) is close to zero, so blend linearly and renormalise
    // instead of dividing by it.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float m = std::sqrt(Dot(r, r));
        return {r.x / m, r.y / m, r.z / m, r.w / m};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal. Angles below about 0.16 degrees come out
    // as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::TryParseHtmlString(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float v[4] = {0, 0, 0, 1};
    // Three or four digit pairs; with three, alpha keeps its preset 1. "#FF8000" gives 1, 128/255,
    // 0. out is written only after every pair has parsed.
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int h = HexDigit(s[1 + i * 2]), l = HexDigit(s[2 + i * 2]);
        if (h < 0 || l < 0) return false;
        v[i] = static_cast<float>(h * 16 + l) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string Color::ToHtmlRGB() const {
    char buf[8];
    // Clamping keeps each channel to two digits, so the text fits buf. Alpha is dropped.
    auto c = [](float f) { return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c(r), c(g), c(b));
    return buf;
}

// Default Bounds are a point at the origin, which stays included; start from the first point to
// avoid that.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 mn = min(), mx = max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    SetMinMax(mn, mx);
}

// Both faces are inclusive, and Intersects likewise accepts boxes that merely touch.
bool Bounds::Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

}  // namespace engine
