#pragma once
// One germ of the germ game: it walks in from a screen edge, wanders on curved paths, now and
// then walks onto a free food and spoils it, and dies after two taps.
//
// A germ is pooled: it is never destroyed, only deactivated, and `Init` starts it again with
// nothing of its last life left over (scale, colour, tweens, food).
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class BezierCurve;
class Game05_700_food;

class Game05_700_germ : public engine::Behaviour {
public:
    static constexpr int kTries = 1000;
    static constexpr float kEntryDistance = 4;
    static constexpr float kEntryTime = 0.7f;
    static constexpr int kPathResolution = 500;

    engine::Ref<engine::Camera> cam;
    engine::Ref<BezierCurve> path;
    engine::Ref<Morvo::Module::Input::UserInput> input;
    int hitCount = 0;
    int pathSelect = 0;
    bool firstMove = true;
    engine::Ref<engine::skeleton::SkeletonAnimation> sk;
    int id = -1;
    engine::Ref<Game05_700_food> food;
    bool att = false;
    std::function<BezierCurve*()> getPath;
    std::function<void(engine::Transform*)> act;
    std::function<void(Game05_700_germ*)> infect;
    std::function<void(Game05_700_germ*)> attack;
    engine::tween::Tween tween;
    engine::Vector3 pos{};
    int randAngle = 0;
    float speed = 1;
    float infectTimeMax = 4;
    float infectTime = 0;

    // Set by the second tap until the germ is started again: a dying germ neither walks on,
    // infects nor attacks.
    bool dying = false;
    // Set when every path was in use: the germ idles and asks again next frame.
    bool waitingForPath = false;
    // The template's scale, restored at every start (a death shrinks the germ to nothing).
    engine::Vector3 baseScale{1, 1, 1};

    void Init(engine::Camera* camera, float value);
    void Move();
    void Hit();
    void StopMove();
    bool IsPositionInScreen(engine::Vector3 p) const;
    // One frame of the infection timer.
    void InfectStep(float dt);
    // Whether `food` is still claimed by this germ (a kill or the end may have freed it).
    bool OwnsFood() const;

protected:
    void Update() override;

private:
    void FirstUse();
    void Idle();
    bool found_ = false;
    float walk_ = 0;
};

}  // namespace Zaridar
