#pragma once
// The ear of the scene. Its master volume and pause are global, as every source is heard
// through the one listener.
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public SwitchableComponent {
public:
    static inline float volume = 1;  // 0..1, applied on top of every source
    static inline bool pause = false;
    static void Reset() {
        volume = 1;
        pause = false;
    }
};

}  // namespace engine
