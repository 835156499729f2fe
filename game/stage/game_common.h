#pragma once
// Base of every activity stage. The stage manager activates a stage, calls GameStart and only
// then installs `stageManager` and `finish`, so a stage never finishes inside GameStart.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "modules/input/user_input.h"

namespace Zaridar {

class StageManager;

class GameCommon : public engine::Behaviour {
public:
    // Completion callback of the current start; empty before the first start.
    std::function<void()> finish;
    engine::Ref<StageManager> stageManager;

    virtual void GameStart() {}
    // Releases the touch target the stage used (may be null), then reports completion.
    virtual void Finish(Morvo::Module::Input::UserInput* input);
    // The stage number is not used; same as the one-argument form.
    virtual void Finish(int stage, Morvo::Module::Input::UserInput* input);
};

}  // namespace Zaridar
