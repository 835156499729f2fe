#pragma once
// Bath step 8: the child rinses the foam off with the shower; water drops appear on the
// character and the shower cap falls off.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class Game03Stage01_7 : public GameCommon {
public:
    // The foams of the foam step, one child per character, head foams first.
    engine::Ref<engine::Transform> formParent;
    engine::Ref<engine::GameObject> capParent;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Collider2D> water;
    engine::Ref<engine::GameObject> effect;

    std::array<int, 5> upCount{10, 9, 9, 9, 10};
    float countMax = 1.5f;

    std::vector<float> count;
    engine::tween::Tween tween;

    void GameStart() override;
    void CheckFinish();

private:
    void Arm();
    void OnPress();
    void OnDrag();
    void OnRelease();
    // Rinses every foam of [from, to) once when one of them with time left is under the water.
    void RinseGroup(size_t from, size_t to);
    void Rinse(size_t i);
    engine::Transform* Foam(size_t i) const;

    bool done_ = false;
};

}  // namespace Zaridar
