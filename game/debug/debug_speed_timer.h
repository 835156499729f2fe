#pragma once
// Development game-speed switch: a button cycles 1x, 3x, 5x; holding space runs at `Speed`.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Zaridar {

class DebugSpeedTimer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _text;  // may be empty
    float Speed = 3;
    int _step = 0;

    void OnClick();

protected:
    void Start() override;
    void Update() override;

private:
    void SetSpeed(float speed);
};

}  // namespace Zaridar
