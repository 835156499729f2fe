#pragma once
// A germ of the shooter: walks left along the floor, flips between floor and ceiling, or bobs
// in the air; the beam kills it at once, and one that reaches the character attacks.
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

namespace Zaridar {

class Game02Stage03_Germ : public engine::Behaviour {
public:
    static constexpr float kFloorY = -1.836f;
    static constexpr float kCeilingY = 2.328f;
    static constexpr float kAirY = 0.429f;
    static constexpr float kLeftEdge = -8.9f;

    // One child per type 0 to 4, each with its skeleton.
    engine::Ref<engine::Transform> spriteParent;
    // Shapes the bob of type 3; starts and ends at 0.
    engine::AnimationCurve curve;
    engine::Ref<engine::Collider2D> collider2d;
    int type = 0;
    // 0 walking, 2 out of play, -1 walking on after its attack.
    int state = 2;
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    engine::tween::Tween moveY;
    float upDownTimer = 0;

    void InitEnemy(int t);
    void Move(float step);
    void SetDead();
    void Attack();
    void MoveUpDown(float time);
    void OpacityAni(float time);
};

}  // namespace Zaridar
