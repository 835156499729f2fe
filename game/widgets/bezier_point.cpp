/*
 * Keeps a point's handles, position and membership in step with its path, which hears of each
 * change through SetDirty or through its point list. Handle edits are reported at once, while
 * movement is noticed only in Update, by comparing world positions.
 */
#include "game/widgets/bezier_point.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/widgets/bezier_curve.h"

namespace Zaridar {

using engine::Vector3;

namespace {
constexpr float kEpsilon = 1e-10f;  // squared distance below which nothing moved
}

void BezierPoint::SetCurve(BezierCurve* c) {
    if (!c) {
        engine::Debug::LogError("BezierPoint " + gameObject()->name + ": a point needs a path");
        return;
    }
    // Leaving first keeps the point from being listed twice; joining the path it is already on
    // moves it to the end.
    if (BezierCurve* old = curve_.get()) old->RemovePoint(this);
    curve_ = engine::Ref<BezierCurve>(c);
    c->AddPoint(this);
}

void BezierPoint::MarkDirty() {
    if (BezierCurve* c = curve_.get()) c->SetDirty();
}

void BezierPoint::SetHandle1(Vector3 v) {
    if ((handle1_ - v).sqrMagnitude() < kEpsilon) return;
    handle1_ = v;
    // Changing handleStyle alone moves nothing: the mirror is made at the next real handle change,
    // when (1, 0, 0) sets the other handle to (-1, 0, 0).
    if (handleStyle == HandleStyle::Connected)
        handle2_ = -v;
    else if (handleStyle == HandleStyle::None)
        handleStyle = HandleStyle::Broken;
    MarkDirty();
}

void BezierPoint::SetHandle2(Vector3 v) {
    if ((handle2_ - v).sqrMagnitude() < kEpsilon) return;
    handle2_ = v;
    if (handleStyle == HandleStyle::Connected)
        handle1_ = -v;
    else if (handleStyle == HandleStyle::None)
        handleStyle = HandleStyle::Broken;
    MarkDirty();
}

Vector3 BezierPoint::globalHandle1() const { return transform()->TransformPoint(handle1_); }
Vector3 BezierPoint::globalHandle2() const { return transform()->TransformPoint(handle2_); }
void BezierPoint::SetGlobalHandle1(Vector3 v) { SetHandle1(transform()->InverseTransformPoint(v)); }
void BezierPoint::SetGlobalHandle2(Vector3 v) { SetHandle2(transform()->InverseTransformPoint(v)); }

Vector3 BezierPoint::position() const { return transform()->position(); }
void BezierPoint::SetPosition(Vector3 p) { transform()->SetPosition(p); }
Vector3 BezierPoint::localPosition() const { return transform()->localPosition(); }
void BezierPoint::SetLocalPosition(Vector3 p) { transform()->SetLocalPosition(p); }

void BezierPoint::Update() {
    BezierCurve* c = curve_.get();
    if (!c || c->dirty()) return;
    const Vector3 now = position();
    // lastPosition changes only once the threshold is reached, so slow drift adds up until it
    // counts. It starts at the origin, so a point elsewhere marks the path once more after the
    // first measurement.
    if ((now - lastPosition).sqrMagnitude() >= kEpsilon) {
        c->SetDirty();
        lastPosition = now;
    }
}

void BezierPoint::OnDestroy() {
    // A path must not keep walking through a point whose object is gone.
    if (BezierCurve* c = curve_.get()) c->RemovePoint(this);
}

}  // namespace Zaridar
