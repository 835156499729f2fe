#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A polyline of points with widths and colours along it.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points are at the origin; shrinking drops the last ones.
    void SetPositionCount(int n);
    // Bad indices log a warning (get gives zero, set changes nothing).
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    const std::vector<Vector3>& GetPositions() const { return points_; }
    void SetPositions(const std::vector<Vector3>& pts) { points_ = pts; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    bool useWorldSpace = true;
    bool loop = false;

    Bounds bounds() const override;

private:
    std::vector<Vector3> points_;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace engine
