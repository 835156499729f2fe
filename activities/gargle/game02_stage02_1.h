#pragma once
// Stage 5 of the washing routine: flossing out the food pieces, two contacts each.
#include <vector>

#include "activities/gargle/brush_piece.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage02_1 : public GameCommon {
public:
    engine::Ref<CharacterManager> charManager;
    // The floss; a child collider named "Point" touches the pieces.
    engine::Ref<Morvo::Module::Input::UserInput> brush;
    engine::Ref<engine::Transform> startPoint;
    std::vector<engine::Ref<BrushPiece>> pieces;
    engine::tween::Tween tween;

    void GameStart() override;
    void SetTween();
    void KillTween();
    void CheckFinish();

private:
    bool finished_ = false;
};

}  // namespace Zaridar
