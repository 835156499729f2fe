#pragma once
// Builders of the in-stage widgets that several scenes lay out the same way: a gauge manager
// with its gauges on a world-space canvas, and the four-step countdown.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Zaridar {

class CountDown;
class GaugeManager;

namespace WidgetBuilders {

// `gauges` gauges resting above the top edge (they slide down to the manager), with a filled
// bar whose child "Tip" marks its end, and one icon sprite per colour.
GaugeManager* Gauges(engine::Camera* camera, int gauges, const std::vector<engine::Color>& iconColors);

// The countdown's four pictures, inactive until a stage shows it.
CountDown* CountDownAt(engine::Transform* parent, engine::Vector3 localPos, int sortingOrder = 120);

}  // namespace WidgetBuilders
}  // namespace Zaridar
