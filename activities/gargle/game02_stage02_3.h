#pragma once
// Stage 7 of the washing routine: holding to gargle until 4 s of holds add up, then the spit
// and the cheer.
#include <array>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/stage/character_manager.h"
#include "game/stage/game_common.h"
#include "game/widgets/gauge_manager.h"

namespace Zaridar {

class Game02Stage02_3 : public GameCommon {
public:
    // The spat water's local x per character (tavi, mumo, zeri, pippip, kea).
    std::array<float, 5> waterPosX{0.16f, 0.24f, -0.26f, -0.97f, 0.13f};
    engine::Ref<GaugeManager> gauge;
    engine::Ref<engine::skeleton::SkeletonAnimation> mouth;
    engine::Ref<engine::skeleton::SkeletonAnimation> water;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::ParticleSystem> particle;
    // The pending stop after a release.
    engine::tween::Tween tween;
    float time = 0;
    float timeMax = 4;
    bool isTouch = false;

    void GameStart() override;

protected:
    void Update() override;

private:
    void OnPress();
    void OnRelease();
    void Spit();
    void Both(const std::string& animation, bool loop);
};

}  // namespace Zaridar
