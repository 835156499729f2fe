#pragma once
// A line along the quadratic curve through three movable points (start, control, end),
// following them every frame. Uses the line renderer on its own object.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Zaridar {

class CurveLine : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    int pathCount = 30;
    engine::Ref<engine::LineRenderer> renderer;
    std::vector<engine::Vector3> values;

protected:
    void Start() override;
    void Update() override;

private:
    bool ready_ = false;
};

}  // namespace Zaridar
