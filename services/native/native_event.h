#pragma once
// The event side of the bridge: the native part reports the end of the intro video.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Morvo::Module::Native {

class NativeEvent : public engine::Behaviour {
public:
    engine::Event<> introVideoEvent;

    // The id is what RemoveIntroVideoListener takes.
    int AddIntroVideoListener(std::function<void()> listener) {
        return introVideoEvent.AddListener(std::move(listener));
    }
    void RemoveIntroVideoListener(int id) { introVideoEvent.RemoveListener(id); }
};

}  // namespace Morvo::Module::Native
