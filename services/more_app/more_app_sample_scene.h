#pragma once
// The cross-promotion views laid out as the home screen has them, and a demo scene that fills
// them from the game server ("MoreAppSampleScene"; run it against devserver).
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "services/more_app/more_app_page.h"
#include "services/more_app/side_ads.h"

namespace MoreApp {

struct MoreAppViews {
    engine::Ref<SideAds> sideAds;
    engine::Ref<MoreAppPage> page;
};

// Canvas, event system, the side panel with four app buttons and the (hidden) more-apps page.
MoreAppViews BuildMoreAppViews();

// Asks for the init answer and sets the side panel up from it.
class MoreAppSample : public engine::Behaviour {
public:
    engine::Ref<SideAds> sideAds;

protected:
    void Start() override;
};

void RegisterMoreAppScenes();

}  // namespace MoreApp
