#pragma once
// The device's back key (escape) completes the button of the most recently enabled back key.
#include <vector>

#include "engine/core/game_object.h"

namespace Morvo::Module::Core {

class CustomUIButton;

class BackKey : public engine::Behaviour {
public:
    void AddBackKey();
    void RemoveBackKey();

    // The process-wide list, newest last (scene loads do not clear it).
    static const std::vector<engine::Ref<CustomUIButton>>& Entries() { return _backKeys; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void InstallReset();
    // Completes the newest entry once for the frame in which the key was released, whichever
    // back key sees the release first: a handler that hides its panel or enables another back
    // key must not let the same release reach a second button.
    static void DispatchRelease();

    static inline std::vector<engine::Ref<CustomUIButton>> _backKeys;
    static inline int _lastDispatchFrame = -1;
    engine::Ref<CustomUIButton> _backButton;
};

}  // namespace Morvo::Module::Core
