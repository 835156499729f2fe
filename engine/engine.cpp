/*
 * Registers the engine services with the frame and reset machinery, once per process, and resets
 * the engine as a whole.
 */
#include "engine/engine.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/systems.h"
#include "engine/input/input.h"
#include "engine/net/web_request.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/platform_services.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings.h"
#include "engine/tween/tweening.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Each service declares its installer here; the list is the one place that knows them all.
void InstallSystems() {
    static bool installed = false;
    if (installed) return;
    // Set before the installers run, so a nested call would return at once instead of registering
    // the hooks twice.
    installed = true;
    tween::Install();
    Input::Install();
    InstallRender();
    ui::InstallUI();
    PlayerPrefs::Install();
    Settings::Install();
    Resources::Install();
    AssetBundle::Install();
    WebRequest::Install();
    InstallPhysics2D();
    InstallParticleSystems();
    AudioMixer::Install();
    skeleton::SkeletonData::Install();
    InstallPlatformServices();
}

void ResetEngine() {
    // Installing first means the reset hooks are registered by the time Runtime::Reset is called,
    // even when this is the first call into the engine.
    InstallSystems();
    Runtime::Reset();
}

}  // namespace engine
