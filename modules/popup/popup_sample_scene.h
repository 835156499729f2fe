#pragma once
#include "engine/core/game_object.h"

namespace Morvo::Module::Popup {

// Demo component of "PopupSample": hides the test canvas while popups are open.
class SampleScene : public engine::Behaviour {
public:
    bool isAutoHideTestButton = true;
    engine::Ref<engine::GameObject> testCanvas;

protected:
    void Update() override;
};

// Registers "PopupSample" and the core module's "BackKeySample".
void RegisterPopupScenes();

}  // namespace Morvo::Module::Popup
