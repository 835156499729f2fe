#pragma once
// One anchor of a Bezier path, on its own object (which gives it its position), with a
// control handle before and after it in the object's local space. (0, 0, 0) is no handle.
// While its path is measured, a point that moves marks the path for measuring again.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace Zaridar {

class BezierCurve;

class BezierPoint : public engine::Behaviour {
public:
    enum class HandleStyle { Connected = 0, Broken = 1, None = 2 };

    HandleStyle handleStyle = HandleStyle::Connected;
    // World position at the last movement check.
    engine::Vector3 lastPosition{0, 0, 0};

    BezierCurve* curve() const { return curve_.get(); }
    // Leaves the current path and joins `c` at its end.
    void SetCurve(BezierCurve* c);

    engine::Vector3 handle1() const { return handle1_; }
    engine::Vector3 handle2() const { return handle2_; }
    // Connected handles mirror each other; setting a handle of a None point makes it Broken.
    void SetHandle1(engine::Vector3 v);
    void SetHandle2(engine::Vector3 v);
    engine::Vector3 globalHandle1() const;
    engine::Vector3 globalHandle2() const;
    void SetGlobalHandle1(engine::Vector3 v);
    void SetGlobalHandle2(engine::Vector3 v);

    engine::Vector3 position() const;
    void SetPosition(engine::Vector3 p);
    engine::Vector3 localPosition() const;
    void SetLocalPosition(engine::Vector3 p);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void MarkDirty();

    engine::Ref<BezierCurve> curve_;
    engine::Vector3 handle1_{0, 0, 0};
    engine::Vector3 handle2_{0, 0, 0};
};

}  // namespace Zaridar
