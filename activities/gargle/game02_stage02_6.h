#pragma once
// Stage 10 of the washing routine: towelling off seven drops, two passes each; then the muted
// pause into the mini-game.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game02Stage02_6 : public GameCommon {
public:
    static constexpr int kDrops = 7;
    // Drop states.
    static constexpr int kWet = 0, kWiping = -1, kHalfDry = 1, kDry = 2;

    // 0: the interaction view, 1: the mini-game's.
    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::skeleton::SkeletonAnimation> towel;
    engine::Ref<engine::Transform> startPos;
    // Per character, seven markers named after the character skeleton's drop slots.
    std::vector<engine::Ref<engine::Transform>> waterParent;
    std::array<int, kDrops> touchCount{};

    void GameStart() override;
    void CheckFinish();

private:
    engine::Transform* Set() const;
    void OnPress();
    void OnDrag();
    void OnRelease();
    void Wipe(int i, const std::string& slot);
    void EndInteraction();
    bool ended_ = false;
};

}  // namespace Zaridar
