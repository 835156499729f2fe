#pragma once
// The clogged pipe: a tap on the clog opens a close-up; ten taps fling the trash out, the water
// washes the mud away, the potato slides through and the close-up closes.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_group.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/widgets/game_popup_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

class GamePipePopup : public engine::Behaviour {
public:
    static constexpr int kPieces = 10;

    engine::Ref<engine::Transform> camera;
    engine::Ref<GamePopupManager> gamePopupManager;
    int popupIndex = 0;
    engine::Ref<engine::GameObject> guide;
    engine::Ref<Morvo::Module::Input::UserInput> trash;  // the clog in the pipe view
    engine::Ref<Morvo::Module::Input::UserInput> popup;  // covers the close-up
    engine::Ref<engine::Transform> trashs;               // child k is piece k
    engine::Ref<engine::skeleton::SkeletonAnimation> potato;
    engine::Ref<engine::skeleton::SkeletonAnimation> water;
    std::vector<engine::Ref<engine::Transform>> muds;
    engine::Ref<engine::GameObject> block;
    engine::Ref<engine::SortingGroup> sortingGroup;
    int count = 0;
    std::array<int, kPieces> indexArray{};

    void Init(std::function<void()> act);
    void FinishAni(std::function<void()> act);

private:
    void OnClog();
    void OnPopupPress();
    std::function<void()> act_;
};

}  // namespace Zaridar
