#pragma once
// Stage 16: the clean drop lands, says bye, and the routine ends.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game14Tank02 : public GameCommon {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> waterDrop;
    engine::Ref<engine::Transform> endPos;

    void GameStart() override;
};

}  // namespace Zaridar
