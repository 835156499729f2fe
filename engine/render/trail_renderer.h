#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Leaves a trail of the object's past positions; each point lives `time` seconds. Points are
// taken once a frame (after LateUpdate) when the object has moved minVertexDistance or more.
class TrailRenderer : public Renderer {
public:
    ~TrailRenderer() override;
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Color startColor = Color::white();
    Color endColor = Color::white();

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const;

    // The render system's per-frame step.
    static void UpdateAll();
    static void ResetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Sample(float now);
    struct Point {
        Vector3 p;
        float t;
    };
    std::vector<Point> points_;
};

}  // namespace engine
