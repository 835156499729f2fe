#pragma once
// A cavity riding on a tooth of the shooter's conveyor: it breaks after 0.5 s of beam in total
// and shows its progress on a small bar.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Zaridar {

class Game02Stage03_Cavity : public engine::Behaviour {
public:
    static constexpr float kBarWidth = 1.4f;
    static constexpr float kBarHeight = 0.32f;

    engine::Ref<engine::GameObject> gauge;
    // The bar's sprite, drawn at (progress x 1.4, 0.32).
    engine::Ref<engine::SpriteRenderer> gaugeStick;
    engine::Ref<engine::GameObject> effects;
    // One child per variant 0 and 1, each with its skeleton.
    engine::Ref<engine::Transform> spriteParent;
    engine::Ref<engine::Collider2D> collider2d;
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    float time = 0;
    float timeMax = 0.5f;
    std::function<void(engine::Transform*)> act;

    // Row 1 is the lower row of teeth, row 0 the upper (drawn upside down).
    void InitEnemy(int variant, int row);
    void Move(float step);
    void Attacked(float frameTime);
    void NotAttacked(int gameState);
    void SetDead();
    void OpacityAni(float time);

private:
    void SetBar(float progress);
};

}  // namespace Zaridar
