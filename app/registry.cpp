/*
 * Prepares the engine at start-up and then has each group of scenes register itself. It holds no
 * scene code of its own: the work is a fixed sequence of calls into the engine, the modules and
 * the game. A program calls it once before loading a scene by name.
 */
#include "app/registry.h"

#include "activities/bath/bath_scene.h"
#include "activities/breakfast/breakfast_scene.h"
#include "activities/gargle/gargle_scene.h"
#include "activities/tidying/tidying_scene.h"
#include "activities/toilet/toilet_scene.h"
#include "engine/engine.h"
#include "game/data/module_hooks.h"
#include "game/hub/hub_scene.h"
#include "game/stage/stage_demo_scenes.h"
#include "game/widgets/widget_scenes.h"
#include "modules/hand_guide/hand_guide_gallery.h"
#include "modules/input/input_sample.h"
#include "modules/localize/sample_scene.h"
#include "modules/popup/popup_sample_scene.h"
#include "modules/resolution/zoom_test.h"
#include "modules/screen_effect/screen_effect_sample.h"
#include "modules/sound/sample_scene.h"
#include "rewards/clothes/clothes_scene.h"
#include "rewards/sticker_book/sticker_book_scene.h"
#include "services/more_app/more_app_sample_scene.h"
#include "services/native/sample_scene.h"
#include "services/server/sample_scene.h"
#include "shell/shell_scenes.h"

namespace app {

// Declared here instead of through a header, so the definitions must stay in namespace app with
// this exact signature or the program will not link.
void RegisterSampleScene();
void RegisterFacilitiesScene();

void RegisterAll() {
    // The engine systems and then the module hooks are set up before the first scene is
    // registered; keep new registrations below these two calls.
    engine::InstallSystems();
    Zaridar::ConnectModuleHooks();
    // Calling each group by name fixes the order and makes the linker keep its object file, which
    // it could drop from a static library if nothing referred to it. A new group needs its own
    // call in this list.
    RegisterSampleScene();
    RegisterFacilitiesScene();
    Morvo::Module::HandGuide::RegisterHandGuideScenes();
    Morvo::Module::Input::RegisterInputScenes();
    Morvo::Module::Popup::RegisterPopupScenes();
    Morvo::Module::Resolution::RegisterResolutionScenes();
    Morvo::Module::ScreenEffect::RegisterScreenEffectScenes();
    Morvo::Module::Sound::RegisterSoundScenes();
    Morvo::Module::Localize::RegisterLocalizeScenes();
    Morvo::Module::Server::RegisterServerScenes();
    Morvo::Module::Native::RegisterNativeScenes();
    MoreApp::RegisterMoreAppScenes();
    Zaridar::RegisterStageDemoScenes();
    Zaridar::RegisterHubScenes();
    Zaridar::RegisterWidgetScenes();
    Zaridar::RegisterBreakfastScene();
    Zaridar::RegisterToiletScenes();
    Zaridar::RegisterBathScenes();
    Zaridar::RegisterTidyingScene();
    Zaridar::RegisterClothesScene();
    Zaridar::RegisterStickerBookScenes();
    Morvo::Module::CommonScene::RegisterShellScenes();
    Zaridar::RegisterGargleScenes();
}

}  // namespace app
