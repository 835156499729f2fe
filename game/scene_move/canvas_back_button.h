#pragma once
// The scenes' back button: ends the play-time measurement and moves to the scene set on it,
// with an ad break on the way to the hub when `showAd` is off.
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

    void BackButton();

protected:
    void Start() override;
};

}  // namespace Zaridar
