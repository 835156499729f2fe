#pragma once
// The per-activity stage managers: each dresses its scene for the chosen character, then
// starts stage 0. Toilet 01, gargle 02, bath 03, tidying 04, breakfast 05.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/stage/character_manager.h"
#include "game/stage/stage_manager.h"

namespace Zaridar {

class StageManager01 : public StageManager {
public:
    engine::Ref<engine::skeleton::SkeletonAnimation> charHand;
    engine::Ref<CharacterManager> charManager;
    void SetGame(int index) override;

protected:
    void Start() override;
    void NextStage() override;
};

// The managers that dress the scene for the chosen character (GameData's selectChar), then
// start stage 0.
class CharacterStageManager : public StageManager {
protected:
    void Start() override;
    virtual void Dress(int character) = 0;
};

class StageManager02 : public CharacterStageManager {
public:
    std::vector<engine::Ref<CharacterManager>> charManager;
    // Each holds one child per character.
    std::vector<engine::Ref<engine::GameObject>> toothbrushParent;

protected:
    void Dress(int character) override;
};

class StageManager03 : public CharacterStageManager {
public:
    engine::Ref<CharacterManager> charManager;
    // Each holds one child per character.
    std::vector<engine::Ref<engine::GameObject>> charObject;

protected:
    void Dress(int character) override;
};

class StageManager04 : public CharacterStageManager {
public:
    engine::Ref<CharacterManager> charManager;
    std::vector<engine::Ref<engine::GameObject>> charObject;

protected:
    void Dress(int character) override;
};

class StageManager05 : public CharacterStageManager {
public:
    engine::Ref<CharacterManager> charManager;

protected:
    void Dress(int character) override;
};

}  // namespace Zaridar
