#pragma once
// Stage 7: pull the paper down to unwind it, then tap to tear it; the close-up closes.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/game_common.h"
#include "game/widgets/game_popup_manager.h"

namespace engine {
class Camera;
}

namespace Zaridar {

class Game07WastePaper : public GameCommon {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<GamePopupManager> gamePopupManager;
    engine::Ref<engine::skeleton::SkeletonAnimation> paper;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::GameObject> guide;       // pull hint
    engine::Ref<engine::GameObject> guideTouch;  // tear hint
    float pos = 0;                               // the pointer's world y at the press

    // A pull must reach this far below the press point.
    static constexpr float kPull = 1;

    void GameStart() override;

private:
    void OnPress();
    void OnDrag();
    void OnUnwound();
    void OnTear();
};

}  // namespace Zaridar
