/*
 * Prepares each activity's scene for the character in GameData's selectChar and then starts the
 * stage at stageIndex, which is 0 by default. The base Start has to come first, because it
 * switches all stages off and would otherwise hide the one just started. CharacterStageManager
 * fixes this order and leaves only Dress to its subclasses.
 */
#include "game/stage/stage_managers.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

namespace {

int SelectedChar() { return GameData::Instance()->selectChar; }

void SetCharacterOn(const engine::Ref<CharacterManager>& m, int c) {
    if (m) m->SetCharacter(c);
}

// Child j of each object shows exactly when j is the chosen character.
void ShowOnlyChild(const std::vector<engine::Ref<engine::GameObject>>& parents, int c) {
    for (auto& p : parents) {
        if (!p) continue;
        engine::Transform* t = p->transform();
        // An index without a matching child, such as 5 among five children, hides them all.
        for (int j = 0; j < t->childCount(); ++j) t->GetChild(j)->gameObject()->SetActive(j == c);
    }
}

}  // namespace

void StageManager01::Start() {
    StageManager::Start();
    const int c = SelectedChar();
    const auto& names = GameData::Instance()->charName;
    if (c >= 0 && c < static_cast<int>(names.size())) {
        Top::Common::TidlowCommon::ChangeSkeletonSkin(charHand.get(), names[static_cast<size_t>(c)]);
    } else {
        engine::Debug::LogError(fmt::format("StageManager01: selectChar {0} has no skin; the hand keeps its own", c));
    }
    // Runs for a bad index too: SetCharacter then hides every figure.
    SetCharacterOn(charManager, c);
    NextStage();
}
void StageManager01::NextStage() { StageManager::NextStage(); }
void StageManager01::SetGame(int index) { StageManager::SetGame(index); }

void CharacterStageManager::Start() {
    StageManager::Start();
    Dress(SelectedChar());
    NextStage();
}

void StageManager02::Dress(int c) {
    for (auto& m : charManager) SetCharacterOn(m, c);
    for (auto& p : toothbrushParent) {
        if (!p) continue;
        engine::Transform* t = p->transform();
        // Switches the chosen child on and leaves its siblings as they are, unlike ShowOnlyChild.
        if (c >= 0 && c < t->childCount()) t->GetChild(c)->gameObject()->SetActive(true);
    }
}

void StageManager03::Dress(int c) {
    SetCharacterOn(charManager, c);
    ShowOnlyChild(charObject, c);
}

void StageManager04::Dress(int c) {
    SetCharacterOn(charManager, c);
    ShowOnlyChild(charObject, c);
}

void StageManager05::Dress(int c) { SetCharacterOn(charManager, c); }

}  // namespace Zaridar
