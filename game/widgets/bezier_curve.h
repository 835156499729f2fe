#pragma once
// A path of linear, quadratic or cubic Bezier segments through its points, walked by a
// fraction of its length. The length is measured lazily and again after any point, handle or
// the closing flag changes.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace Zaridar {

class BezierPoint;

class BezierCurve : public engine::Behaviour {
public:
    // Straight pieces per segment for the length and the guide lines.
    int resolution = 30;
    engine::Color drawColor = engine::Color::white();

    bool dirty() const { return dirty_; }
    bool close() const { return close_; }
    void SetClose(bool value);
    // Total length; measured again when dirty.
    float length();

    BezierPoint* operator[](int i) const;
    int pointCount() const { return static_cast<int>(points_.size()); }

    // The point at fraction t of the length (t in [0, 1]).
    engine::Vector3 GetPointAt(float t, int resolution = 500);
    void AddPoint(BezierPoint* point);
    // A new point object "Point N" under the path's object at the world position, appended.
    BezierPoint* AddPointAt(engine::Vector3 position);
    void RemovePoint(BezierPoint* point);
    std::vector<BezierPoint*> GetAnchorPoints() const;
    int GetPointIndex(const BezierPoint* point) const;
    void SetDirty() {
        dirty_ = true;
        ++shape_;
    }

    // The segment from p1 to p2 at parameter t.
    static engine::Vector3 GetPoint(const BezierPoint* p1, const BezierPoint* p2, float t);
    // The Bezier curve of any degree with these control points; t clamped to [0, 1].
    static engine::Vector3 GetPoint(float t, const std::vector<engine::Vector3>& points);
    static engine::Vector3 GetCubicCurvePoint(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                              engine::Vector3 p4, float t);
    static engine::Vector3 GetQuadraticCurvePoint(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);
    static engine::Vector3 GetLinearPoint(engine::Vector3 p1, engine::Vector3 p2, float t);
    static float ApproximateLength(const BezierPoint* p1, const BezierPoint* p2, int resolution = 10);
    // The guide line of one segment: resolution + 1 points at t = i / resolution.
    static std::vector<engine::Vector3> DrawCurve(const BezierPoint* p1, const BezierPoint* p2, int resolution);
    static int BinomialCoefficient(int i, int n);
    // 1 x 2 x ... x i in 32-bit ints (wraps past 12!); 1 below 2.
    static int Factoral(int i);

private:
    // Lengths of each segment at walkRes_ samples, kept until a point, handle, the point list
    // or the closing flag changes; a point that moves is seen through its transform's version.
    const std::vector<float>& segmentLengths(int resolution);

    bool dirty_ = true;  // so that the first reading measures
    bool close_ = false;
    float length_ = 0;
    unsigned shape_ = 0;  // bumped on every change that SetDirty reports
    unsigned walkShape_ = 0;
    int walkRes_ = -1;  // no segment lengths yet
    std::vector<float> walkLengths_;
    std::vector<unsigned> walkVersions_;
    std::vector<engine::Ref<BezierPoint>> points_;
};

}  // namespace Zaridar
