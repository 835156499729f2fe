#pragma once
// Stage 9: a tap on the lever flushes; the lever turns and the close-up closes.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"
#include "game/widgets/game_popup_manager.h"

namespace Zaridar {

class Game09FlushingTheToilet : public GameCommon {
public:
    engine::Ref<GamePopupManager> gamePopupManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> lever;
    engine::tween::Tween tween;

    static constexpr float kLeverAngle = 22;

    void GameStart() override;

private:
    void OnPress();
};

}  // namespace Zaridar
