#include "app/registry.h"

#include "engine/engine.h"
#include "modules/hand_guide/hand_guide_gallery.h"
#include "modules/input/input_sample.h"
#include "modules/localize/sample_scene.h"
#include "modules/popup/popup_sample_scene.h"
#include "modules/resolution/zoom_test.h"
#include "services/server/sample_scene.h"

namespace app {

void RegisterSampleScene();

void RegisterAll() {
    engine::InstallSystems();
    RegisterSampleScene();
    Morvo::Module::HandGuide::RegisterHandGuideScenes();
    Morvo::Module::Input::RegisterInputScenes();
    Morvo::Module::Popup::RegisterPopupScenes();
    Morvo::Module::Resolution::RegisterResolutionScenes();
    Morvo::Module::Localize::RegisterLocalizeScenes();
    Morvo::Module::Server::RegisterServerScenes();
}

}  // namespace app
