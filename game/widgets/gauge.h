#pragma once
// A progress bar that slides onto the screen: a filled image with an icon at its end. The
// gauge rests off screen where the scene placed it and shows at its parent's local origin.
// The shown fill eases towards the goal every frame while the gauge's object is active.
#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace Zaridar {

class Gauge : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Image> gaugeImage;
    // The resting position, in the parent's local space; taken from where the gauge was
    // placed when it came up.
    engine::Vector3 startPos{0, 0, 0};
    float goalValue = 0;
    float nowValue = 0;

    // Empties the fill at once and slides in; the goal is kept.
    void InGauge(Callback act = {});
    void OutGauge(Callback act = {});
    void SetIcon(std::shared_ptr<engine::Sprite> sp);
    void SetGauge(float value);
    void SetGaugeNow(float value);
    // Restarts the icon's pulse from scale 1, cutting off a running one.
    void GaugeIconAni();
    engine::Vector3 GetGaugeIconPosition() const;
    // The world point at the end of the fill, from one edge of the bar (0) to the other (1).
    engine::Vector3 GetGaugePosition() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowFill();
};

}  // namespace Zaridar
