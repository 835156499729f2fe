#pragma once
// The four-step countdown before a timed mini-game: one picture a second, the last fading
// out, then the object goes away and `act` runs, 4 s of real time after the object first
// became active. It runs once per component life.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class GameObject;
}

namespace Zaridar {

class CountDown : public engine::Behaviour {
public:
    static constexpr int kSteps = 4;

    // Four pictures; the last one has a sprite renderer.
    std::vector<engine::Ref<engine::GameObject>> sprites;
    // Set before the object is activated.
    std::function<void()> act;
    int count = 0;

    // Shows picture `count` only (none once the countdown has passed its last picture).
    void SetSprite();
    void SetCountDown();

protected:
    void Start() override;
};

}  // namespace Zaridar
