#pragma once
// Process-wide start-up data, set once by the first scene: the bridge's ad identifiers, single
// touch, the tween pools and the version code the server client sends.
#include "engine/core/behaviour.h"

class DataInitializer : public engine::Behaviour {
public:
    static constexpr int kTweenCapacity = 1250;
    static constexpr int kSequenceCapacity = 312;

    // Set by the first run; the scene loaded again changes nothing.
    static inline bool _init = false;

protected:
    void Awake() override;
};
