#pragma once
// The frame loop. Backends call Frame once per displayed frame.

namespace engine {

class Runtime {
public:
    // One frame with the given unscaled frame time in seconds.
    static void Frame(double unscaledDelta);
    // Starts the runtime from scratch: all objects destroyed, all services reset.
    static void Reset();
    static double exactTime();  // scaled time, double precision
    static double exactUnscaledTime();
};

}  // namespace engine
