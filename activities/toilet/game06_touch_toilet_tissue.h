#pragma once
// Stage 6: a tap on the paper roll opens the paper close-up (popup 0).
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"
#include "game/widgets/game_popup_manager.h"

namespace Zaridar {

class Game06TouchToiletTissue : public GameCommon {
public:
    engine::Ref<GamePopupManager> gamePopupManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::Transform> guide;
    engine::tween::Sequence seq;

    void GameStart() override;

private:
    void OnPress();
};

}  // namespace Zaridar
