#pragma once
// The bridge's demo: one button per operation, ads on the ad network's test units.
#include "engine/core/behaviour.h"

namespace Morvo::Module::Native {

class SampleScene : public engine::Behaviour {
public:
    void OnClickWebView();
    void OnClickLocalPush();
    void OnClickInterstitial();
    void OnClickAppPage();
    void OnClickYoutube();
    void OnClickWebAppView();
    void OnClickReward();

protected:
    void Start() override;
};

// Registers "NativeSampleScene".
void RegisterNativeScenes();

}  // namespace Morvo::Module::Native
