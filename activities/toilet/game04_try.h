#pragma once
// Stage 4: taps push the gauge up while it slowly falls; a tap at full level ends the stage.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar {

class Game04Try : public GameCommon {
public:
    std::vector<engine::Ref<engine::GameObject>> changeBackground;  // [0] hidden, [1] shown at the peak
    engine::Ref<CharacterManager> charManager;
    engine::Ref<GaugeManager> gauge;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    float touchGauge = 0;
    bool gameState = true;
    bool firstTouch = true;
    engine::tween::Tween tweenTouch;
    engine::tween::Tween tween;

    static constexpr float kFirstPush = 0.14f;
    static constexpr float kDecayPerSecond = 0.03f;

    void GameStart() override;
    void SetNoneTouch();
    void KillNoneTouch();

protected:
    void Update() override;

private:
    void OnPress();
};

}  // namespace Zaridar
