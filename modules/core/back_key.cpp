/*
 * Keeps one shared list of buttons, adding a button when its back key is enabled and removing it
 * when disabled, and completes the newest when escape is released. Each enabled back key polls the
 * input in its own Update, so a shared frame number holds one release to one dispatch. A reset
 * registered on the first enable clears both.
 */
#include "modules/core/back_key.h"

#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "modules/core/custom_ui_button.h"

namespace Morvo::Module::Core {

void BackKey::InstallReset() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Systems::AddReset("Morvo.BackKey", [] {
        _backKeys.clear();
        _lastDispatchFrame = -1;
    });
}

void BackKey::AddBackKey() {
    InstallReset();
    _backButton = GetComponent<CustomUIButton>();
    if (!_backButton) return;
    _backKeys.push_back(_backButton);
}

void BackKey::RemoveBackKey() {
    for (auto it = _backKeys.begin(); it != _backKeys.end(); ++it) {
        if (it->SameAs(_backButton)) {
            _backKeys.erase(it);
            return;
        }
    }
}

void BackKey::OnEnable() { AddBackKey(); }
void BackKey::OnDisable() { RemoveBackKey(); }

void BackKey::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) DispatchRelease();
}

void BackKey::DispatchRelease() {
    if (_lastDispatchFrame == engine::Time::frameCount) return;
    _lastDispatchFrame = engine::Time::frameCount;
    // Buttons destroyed with their object before their back key was disabled read null.
    while (!_backKeys.empty() && !_backKeys.back()) _backKeys.pop_back();
    if (_backKeys.empty()) return;
    // A copy, since a listener may disable the back key and so erase this entry during the call.
    engine::Ref<CustomUIButton> top = _backKeys.back();
    top->OnComplete();
}

}  // namespace Morvo::Module::Core
