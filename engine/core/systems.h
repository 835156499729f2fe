#pragma once
// Engine services that take part in the frame (input, physics, UI events, tweens, network,
// audio, drawing) hook in here, so the core knows none of them.
#include <functional>
#include <string>

namespace engine {

enum class Phase {
    Input,        // the backend's events become this frame's input state
    Network,      // web requests are polled
    FixedStep,    // once per fixed step, after FixedUpdate: the physics step and its callbacks
    EventSystem,  // after pending Starts, before Update: UI pointer events
    Tweens,       // after coroutines: tweens and delayed calls
    Audio,        // after LateUpdate: sources advance
    Draw,         // window backend only
    EndOfFrame,   // after end-of-frame waits and deferred destroys
    Pause,        // application paused (stored preferences are written)
    Quit,         // application quitting
};

class Systems {
public:
    static void Add(Phase phase, const std::string& name, std::function<void()> fn);
    static void Remove(const std::string& name);
    static void Run(Phase phase);
    // Reset hooks run by the harness between tests, in registration order.
    static void AddReset(const std::string& name, std::function<void()> fn);
    static void ResetAll();
    static bool Has(const std::string& name);
};

}  // namespace engine
