#pragma once
// Bath step 3: the faucet popup. The child holds the right one of two faucets for 3 s in all
// while the arrow slides to the middle; the wrong one shakes.
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"
#include "game/widgets/game_popup_manager.h"

namespace Zaridar {

class Game03Stage01_2 : public GameCommon {
public:
    engine::Ref<GamePopupManager> gamePopupManager;
    engine::Ref<engine::Transform> arrow;
    // The two faucet handles.
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> input;
    // Ease of the wrong faucet's shake; starts and ends at 0.
    engine::AnimationCurve curve;

    int rand = 0;
    float width = 0;
    float timer = 3;
    float timeMax = 3;
    bool isTouch = false;
    engine::tween::Tween tween;

    void GameStart() override;

protected:
    void Update() override;

private:
    Morvo::Module::Input::UserInput* Right() const;
    void StartHint();
    void OnPopupOpen();
    void Wrong(Morvo::Module::Input::UserInput* faucet);
    void OnPress();
    void OnRelease();
    void Full();
};

}  // namespace Zaridar
