#pragma once
// The scenes' back button: ends the play-time measurement and moves to the scene set on it,
// with an ad break on the way to the hub when `showAd` is off. Leaving is never a clear: the
// stage managers of the scene are told first, so the tweens that the button completes cannot
// end the activity, and no other move starts while they complete.
#include <string>

#include "engine/core/behaviour.h"
#include "modules/screen_effect/screen_data.h"

namespace Zaridar {

class CanvasBackButton : public engine::Behaviour {
public:
    std::string sceneName;
    Morvo::Module::ScreenEffect::ScreenData::ScreenEffectType effectType =
        Morvo::Module::ScreenEffect::ScreenData::ScreenEffectType::Fade;
    bool showAd = true;

    // Leaves the scene once: a second press (or the back key after the click) does nothing.
    void BackButton();

protected:
    void Start() override;

private:
    bool _left = false;
};

}  // namespace Zaridar
