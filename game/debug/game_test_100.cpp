/*
 * Lets a tester choose a character and an activity from two rows of images and loads the matching
 * scene. Start makes its first choices through the same handlers a click uses, so the indices and
 * the highlights agree from the beginning.
 */
#include "game/debug/game_test_100.h"

#include <array>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "game/data/game_data.h"

namespace Zaridar {

namespace {

// The picked button green, the others white.
void Highlight(const std::vector<engine::Ref<engine::ui::Image>>& images, int index) {
    // An index outside the row matches no position and turns every image white.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i])
            images[i]->SetColor(static_cast<int>(i) == index ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1));
}

const std::array<const char*, 5> kScenes{"Zaridar101Toilet", "Zaridar102Gargle", "Zaridar103Bath", "Zaridar104Clean",
                                         "Zaridar105Breakfast"};

}  // namespace

void GameTest100::Start() {
    engine::Application::targetFrameRate = 60;
    // With an empty row no character is drawn and selectChar keeps its earlier value.
    if (!charSelect.empty()) OnClickCharButton(engine::Random::Range(0, static_cast<int>(charSelect.size())));
    OnClickStageButton(0);
}

void GameTest100::OnClickCharButton(int index) {
    charIndex = index;
    GameData::Instance()->selectChar = index;
    Highlight(charSelect, index);
}

void GameTest100::OnClickStageButton(int index) {
    stageIndex = index;
    Highlight(stageSelect, index);
}

void GameTest100::OnClickStartButton() {
    // A stage without a scene name loads nothing; the check also keeps the cast below in range.
    if (stageIndex < 0 || stageIndex >= static_cast<int>(kScenes.size())) return;
    engine::SceneManager::LoadScene(kScenes[static_cast<size_t>(stageIndex)]);
}

void GameTest100::DeleteAllPrefs() { engine::PlayerPrefs::DeleteAll(); }

}  // namespace Zaridar
