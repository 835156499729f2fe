#pragma once
// Carried by every audio object of the sound manager: what it plays and its end callback.
#include <functional>

#include "engine/core/behaviour.h"
#include "modules/sound/source_data.h"

namespace Morvo::Module::Sound {

class SourceObject : public engine::Behaviour {
public:
    SourceData sourceData;
    std::function<void()> OnEndCallback;

    // Set once the manager has let the object go (ended or stopped): it is neither counted
    // nor called back again while its destruction is pending.
    bool released() const { return _released; }

private:
    friend class SoundManager;
    bool _released = false;
    // Finished as killed with the object when it is stopped before it played out.
    engine::CompletionSource _ended;
};

}  // namespace Morvo::Module::Sound
