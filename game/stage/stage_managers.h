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

class StageManager02 : public StageManager {
public:
    std::vector<engine::Ref<CharacterManager>> charManager;
    // Each holds one child per character.
    std::vector<engine::Ref<engine::GameObject>> toothbrushParent;
    void SetGame(int index) override;

protected:
    void Start() override;
    void NextStage() override;
};

class StageManager03 : public StageManager {
public:
    engine::Ref<CharacterManager> charManager;
    // Each holds one child per character.
    std::vector<engine::Ref<engine::GameObject>> charObject;
    void SetGame(int index) override;

protected:
    void Start() override;
    void NextStage() override;
};

class StageManager04 : public StageManager {
public:
    engine::Ref<CharacterManager> charManager;
    std::vector<engine::Ref<engine::GameObject>> charObject;
    void SetGame(int index) override;

protected:
    void Start() override;
    void NextStage() override;
};

class StageManager05 : public StageManager {
public:
    engine::Ref<CharacterManager> charManager;
    void SetGame(int index) override;

protected:
    void Start() override;
    void NextStage() override;
};

}  // namespace Zaridar
