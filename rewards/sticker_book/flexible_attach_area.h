#pragma once
// Fits the box on its object to the playable screen area less its paddings, every frame.
#include "engine/core/behaviour.h"

namespace engine {
class BoxCollider2D;
}

namespace Zaridar {

class FlexibleAttachArea : public engine::Behaviour {
public:
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingUp = 0;
    float paddingDown = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();
    engine::Ref<engine::BoxCollider2D> _area;
};

}  // namespace Zaridar
