#pragma once
// Pulling vegetables: six florets off the cauliflower, then three leaves off the spinach. Each
// pull stretches its stalk and pops the piece off past 0.9 units; it then falls onto the tray.
#include <vector>

#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_200 : public GameCommon {
public:
    static constexpr float kPopDistance = 0.9f;
    // A stalk pulled downwards far enough would shrink to nothing or mirror.
    static constexpr float kMinStretch = 0.1f;
    static constexpr int kFlorets = 6;
    static constexpr int kLeaves = 3;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> tray;
    engine::Ref<engine::Transform> cauliflower;
    engine::Ref<engine::Transform> spinach;
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> flower;
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> spinachInput;
    engine::Ref<engine::GameObject> hand;
    std::array<engine::Ref<engine::Transform>, 2> handPos;
    engine::Vector3 dragPos{};
    engine::Vector3 tempPos{};
    engine::tween::Sequence sequenceGuide;
    int count = 0;
    int state = 0;

    void GameStart() override;
    void OnClick(engine::Transform* tr);
    void OnDrag(Morvo::Module::Input::UserInput* input);
    void OnRelease(Morvo::Module::Input::UserInput* input);
    void StopSequence();
    void SetTouchGuide(const std::string& soundId, float delay, int loop);

    // The stretch for pull b along unit direction u, kept above kMinStretch.
    static float Stretch(float b, engine::Vector3 u);
    static engine::Transform* StalkRoot(Morvo::Module::Input::UserInput* input);

private:
    void Arm(const std::vector<engine::Ref<Morvo::Module::Input::UserInput>>& pieces);
    void Pop(Morvo::Module::Input::UserInput* input, float s);
    void Fall(Morvo::Module::Input::UserInput* input);
    void AfterPop();
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>>& Current() { return state == 0 ? flower : spinachInput; }
};

}  // namespace Zaridar
