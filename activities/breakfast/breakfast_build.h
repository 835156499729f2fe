#pragma once
// The breakfast scene is built in parts, one builder per branch of the recipe chain; each fills
// its own entries of the 29-entry stage list and reads what the earlier parts left for it here.
#include <array>
#include <string>
#include <vector>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "game/stage/game_common.h"

namespace Zaridar {

class StageManager05;

struct BreakfastBuild {
    StageManager05* manager = nullptr;
    engine::Transform* root = nullptr;           // the stage manager's object: shared objects sit here
    engine::Transform* stages = nullptr;         // every stage object
    engine::Transform* view = nullptr;           // the cooking view root (menu, kitchen)
    engine::Transform* vegetableBack = nullptr;  // the background of the vegetable and pan stages
    engine::Transform* vegetableView = nullptr;  // what pans between the tray and the stove
    engine::Ref<engine::Transform> tray;         // the vegetable tray: pulled and cut pieces land on it
    engine::Ref<engine::Transform> pen;          // the pan on the stove
    // The backgrounds later parts show, made inactive and empty by the scene before the branches
    // are built; each branch dresses its own (the staple jump shows toast's or fried rice's, both
    // end on the table's, the dishwasher hands over to the germ game's).
    engine::Ref<engine::GameObject> toastBack;
    engine::Ref<engine::GameObject> friedRiceBack;
    engine::Ref<engine::GameObject> tableBack;
    engine::Ref<engine::GameObject> miniGameBack;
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
// Toast and jam (16-20). The last jam stage switches the toast background off and the table's
// on at the jump to the table.
void BuildToastBranch(BreakfastBuild& b);
// Setting the table, feeding, clearing and the dishwasher (24-27).
void BuildTableBranch(BreakfastBuild& b);
// The germ game (28).
void BuildGermGame(BreakfastBuild& b);

}  // namespace Zaridar
