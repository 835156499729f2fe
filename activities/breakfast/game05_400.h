#pragma once
// The fried rice's two pours: an item (the oil bottle, the rice bowl) is dragged over the pan;
// dropped on the highlight it moves to its pouring place and pours, dropped elsewhere it slides
// home. The oil spreads in the pan; the rice grains and the toppings pop in in a random order.
#include <array>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class SpriteRenderer;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

// What the two pours share; `key` is the sound keys' stem ("eat_13_oil", "eat_13_rice").
class FriedRicePour : public GameCommon {
public:
    engine::Ref<engine::SpriteRenderer> box;  // the highlight; its collider is the drop target
    engine::Ref<engine::Transform> endPos;    // the pouring place, in the item's parent space
    engine::tween::Tween tween;

    void GameStart() override;

protected:
    explicit FriedRicePour(std::string key, float startDelay) : _key(std::move(key)), _startDelay(startDelay) {}
    virtual Morvo::Module::Input::UserInput* Item() const = 0;
    // From the arrival at the pouring place to `Finish`.
    virtual engine::Routine Pour() = 0;
    engine::skeleton::SkeletonAnimation* Skeleton() const;
    // The exit 8 units down, then `Finish` with the item.
    engine::Routine Leave();
    const std::string _key;

private:
    engine::Routine Arrive();
    void Arm();
    void OnPress();
    void OnRelease();
    engine::Routine Hit();
    engine::tween::Tween _blink;
    float _startDelay;
    bool _listening = false;
};

class Game05_400 : public FriedRicePour {
public:
    engine::Ref<Morvo::Module::Input::UserInput> oil;  // carries the "pour" and "out" skeleton
    engine::Ref<engine::Transform> oilPour;            // the oil in the pan, from scale 0

    Game05_400() : FriedRicePour("eat_13_oil", 0) {}

protected:
    Morvo::Module::Input::UserInput* Item() const override { return oil.get(); }
    engine::Routine Pour() override;
};

}  // namespace Zaridar
