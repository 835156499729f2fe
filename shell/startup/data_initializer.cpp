#include "shell/startup/data_initializer.h"

#include "engine/core/systems.h"
#include "engine/input/input.h"
#include "engine/tween/tweening.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

namespace {
void InstallReset() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Systems::AddReset("DataInitializer", [] { DataInitializer::_init = false; });
}
}  // namespace

void DataInitializer::Awake() {
    InstallReset();
    if (_init) return;
    _init = true;
    using Morvo::Module::Native::NativeManager;
    // The production identifiers are build settings; the rewarded unit is not used.
    NativeManager::SetAdUnitsFromSettings();
    NativeManager::REWARD_ID.clear();
    engine::Input::multiTouchEnabled = false;
    engine::tween::Tweening::SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Creates the bridge object on first use, after the identifiers are in place.
    Morvo::Module::Server::ServerManager::Instance()->VersionCode = NativeManager::NativeBridge()->GetVersionCode();
}
