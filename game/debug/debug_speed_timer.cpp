/*
 * Button clicks and the space key both end in SetSpeed, which writes one factor to the engine
 * clock and the tween clock together and shows it in the label if there is one.
 */
#include "game/debug/debug_speed_timer.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tweening.h"

namespace Zaridar {

void DebugSpeedTimer::Start() {
    if (!_button) return;
    engine::Ref<DebugSpeedTimer> self(this);
    _button->onClick.AddListener(engine::Guard(self, [this] { OnClick(); }));
}

void DebugSpeedTimer::OnClick() {
    // The step advances before the lookup, so from 0 the first click gives 3x, the next 5x and the
    // third 1x again.
    _step = (_step + 1) % 3;
    static constexpr float kSpeeds[3] = {1, 3, 5};
    SetSpeed(kSpeeds[_step]);
}

void DebugSpeedTimer::Update() {
    if (engine::Input::GetKey(engine::KeyCode::Space)) SetSpeed(Speed);
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) SetSpeed(1);
}

void DebugSpeedTimer::SetSpeed(float speed) {
    engine::Time::timeScale = speed;
    engine::tween::Tweening::SetTimeScale(speed);
    if (_text) _text->SetText(fmt::format("X {}", engine::Time::timeScale));
}

}  // namespace Zaridar
