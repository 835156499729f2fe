#pragma once
// The scene's gauges and icons; one gauge is selected and every operation goes to it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/widgets/gauge.h"

namespace engine {
class Sprite;
}

namespace Zaridar {

class GaugeManager : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    std::vector<std::shared_ptr<engine::Sprite>> icons;
    std::vector<engine::Ref<Gauge>> gauges;
    engine::Ref<Gauge> selectGauge;

    void SelectGauge(int index);
    void SetGaugeSprite(int index);
    // How a stage starts its gauge: select, set the icon, empty goal, slide in.
    void SetGauge(int index, int sprite);
    void SetGauge(float value);
    void InGauge(Callback act = {});
    void OutGauge(Callback act = {});
    void GaugeIconAni();
    void SetGaugeNow(float value);
    engine::Vector3 GetGaugePosition() const;
    engine::Vector3 GetGaugeIconPosition() const;

private:
    bool Select(int index);
    // The selected gauge, or null with an error naming the operation.
    Gauge* Selected(const char* op) const;
};

}  // namespace Zaridar
