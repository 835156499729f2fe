// Curves, angles, screen areas and colours of TidlowCommon.
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/common/tidlow_common.h"
#include "modules/resolution/resolution_manager.h"

namespace Top::Common {

using engine::Camera;
using engine::Debug;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Resolution::ResolutionManager;

// Quadratic Bezier curve by repeated interpolation; centerPos pulls the curve but is not on it in
// general. From (0, 0) over (1, 2) to (2, 0), time 0.5 gives a = (0.5, 1), b = (1.5, 1) and the
// result (1, 1). Times outside 0 to 1 stay at the ends.
Vector2 TidlowCommon::GetCurve(Vector2 startPos, Vector2 centerPos, Vector2 endPos, float time) {
    const float t = Mathf::Clamp01(time);
    const Vector2 a = startPos + (centerPos - startPos) * t;
    const Vector2 b = centerPos + (endPos - centerPos) * t;
    return a + (b - a) * t;
}

// The z rotation, from 0 up to but not including 360, that turns an object's up axis from `from`
// towards `to`. A target straight to the left gives 90; one to the right gives -90, which becomes
// 270. Depth is ignored.
float TidlowCommon::GetAngle(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    // Turning up (0, 1) counter-clockwise by z degrees gives (-sin z, cos z).
    float deg = std::atan2(-d.x, d.y) * Mathf::Rad2Deg;
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

// Point at distance `pow` from (xx, yy). Here 0 degrees points right, not up as in GetAngle, so
// add 90 to an angle from there. With pow 2 and angle 90 the result is (xx, yy + 2).
Vector2 TidlowCommon::GetAnglePos(float pow, float angle, float xx, float yy) {
    const float rad = angle * Mathf::Deg2Rad;
    return {xx + pow * std::cos(rad), yy + pow * std::sin(rad)};
}

void TidlowCommon::SetScale(engine::Transform* tr, float scale) {
    if (!tr) {
        Debug::LogError("TidlowCommon.SetScale: no object");
        return;
    }
    tr->SetLocalScale({scale, scale, scale});
}

Vector2 TidlowCommon::GetViewportPoint(Camera* cam, Vector3 pos) {
    if (!cam) {
        Debug::LogError("TidlowCommon.GetViewportPoint: no camera");
        return {};
    }
    return Vector2(cam->WorldToViewportPoint(pos));
}

Vector2 TidlowCommon::ViewportToWorldPoint(Camera* cam, Vector3 pos) {
    if (!cam) {
        Debug::LogError("TidlowCommon.ViewportToWorldPoint: no camera");
        return {};
    }
    return Vector2(cam->ViewportToWorldPoint(pos));
}

// Half extents of the playable area, measured from its centre. A screen that is too wide keeps the
// height and caps the width; one that is too narrow keeps the width and lowers the height. If
// MIN_ASPECT were 1.5, aspect 1.2 with size 5 would give (6, 4).
Vector2 TidlowCommon::GetRealGameSize(Camera* cam) {
    if (!cam) {
        Debug::LogError("TidlowCommon.GetRealGameSize: no camera");
        return {};
    }
    const float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float o = cam->orthographicSize();
    if (a > ResolutionManager::MAX_ASPECT) return {o * ResolutionManager::MAX_ASPECT, o};
    if (a < ResolutionManager::MIN_ASPECT) return {a * o, a * o / ResolutionManager::MIN_ASPECT};
    return {a * o, o};
}

namespace {

// Lower bound first, so that crossed bounds give the lower bound only below it.
float ClampInOrder(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

// Keeps a point inside the game area, which is centred on the origin. With a size of (8, 5), left
// 1 and right 2, x is held between -7 and 6; z passes through unchanged.
Vector3 TidlowCommon::GetPaddingPosition(float left, float right, float top, float bottom, Vector3 tempPos,
                                         bool useAdPadding) {
    const Vector2 size = ResolutionManager::Instance()->GameRealSize();
    // Lifts the lower bound only; the other three edges ignore it.
    const float m = useAdPadding ? 0.6f : 0.0f;
    return {ClampInOrder(tempPos.x, left - size.x, size.x - right),
            ClampInOrder(tempPos.y, bottom - size.y + m, size.y - top), tempPos.z};
}

Vector2 TidlowCommon::GetDesignSize() { return {1280, 720}; }

engine::Color TidlowCommon::GetColor(const std::string& str) {
    engine::Color c;
    engine::Color::TryParseHtmlString(str, c);
    return c;
}

}  // namespace Top::Common
