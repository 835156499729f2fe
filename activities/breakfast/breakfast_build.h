#pragma once
// The breakfast scene is built in parts, one builder per branch of the recipe chain; each fills
// its own entries of the 29-entry stage list and reads what the earlier parts left for it here.
#include <array>
#include <string>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class StageManager05;

struct BreakfastBuild {
    StageManager05* manager = nullptr;
    engine::Transform* root = nullptr;     // the stage manager's object: shared objects sit here
    engine::Transform* stages = nullptr;   // every stage object
    engine::Transform* view = nullptr;     // the cooking view root (menu, kitchen)
    engine::Transform* vegetableBack = nullptr;  // the background of the vegetable and pan stages
    engine::Transform* vegetableView = nullptr;  // what pans between the tray and the stove
    engine::Ref<engine::Transform> tray;   // the vegetable tray: pulled and cut pieces land on it
    engine::Ref<engine::Transform> pen;    // the pan on the stove
    engine::GameObject* toastBack = nullptr;  // made by ToastBackground on first use
    std::array<engine::Ref<GameCommon>, Breakfast::kStages> games;

    // A new, inactive stage object under `stages`.
    engine::GameObject* StageObject(const std::string& name) const;
    template <typename T>
    T* AddStage(int index, const std::string& name) {
        T* stage = StageObject(name)->AddComponent<T>();
        games[static_cast<size_t>(index)] = engine::Ref<GameCommon>(stage);
        return stage;
    }
};

// The pan branch: pulling and pouring (3, 4), the burner (5), the cut pieces' pour and burner
// (14, 15), the fried rice (21-23).
void BuildPanBranch(BreakfastBuild& b);
// The knife branch: peeling, slicing and gathering (6-13).
void BuildKnifeBranch(BreakfastBuild& b);
// Toast and jam (16-20). The last jam stage switches the toast background off and its
// changeBackground[1] on at the jump to the table: the table branch sets that one.
void BuildToastBranch(BreakfastBuild& b);
// The background of the toast and jam stages, made once, inactive: the staple jumps into the
// toast branch show it.
engine::GameObject* ToastBackground(BreakfastBuild& b);
// Setting the table, feeding, clearing and the dishwasher (24-27).
void BuildTableBranch(BreakfastBuild& b);
// The germ game (28).
void BuildGermGame(BreakfastBuild& b);

}  // namespace Zaridar
