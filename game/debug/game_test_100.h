#pragma once
// Development stage-select launcher: pick a character and an activity, then load it at once.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace Zaridar {

class GameTest100 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Image>> charSelect;
    std::vector<engine::Ref<engine::ui::Image>> stageSelect;
    int charIndex = 0;
    int stageIndex = 0;

    void OnClickCharButton(int index);
    void OnClickStageButton(int index);
    // Loads without a screen effect; the game data's activity and test flags stay as they are.
    void OnClickStartButton();
    void DeleteAllPrefs();

protected:
    void Start() override;
};

}  // namespace Zaridar
