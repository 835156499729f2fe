#pragma once
// Three switches that mute or unmute music, effects and narration for the rest of the process,
// through the sound manager's flags. The control hides its own object at start, so its switches
// and panel live outside it in the scene.
#include "engine/core/behaviour.h"
#include "engine/ui/toggle.h"

namespace Morvo::Module::CommonScene::Scripts::Home {

class MuteControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Toggle> bgm;
    engine::Ref<engine::ui::Toggle> effect;
    engine::Ref<engine::ui::Toggle> narration;

    void ShowPanel();
    void BgmChange(bool on);
    void EffectChange(bool on);
    void NarrationChange(bool on);

protected:
    void Start() override;
};

}  // namespace Morvo::Module::CommonScene::Scripts::Home
