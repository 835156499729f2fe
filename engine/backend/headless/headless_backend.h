#pragma once
// Headless backend: no window, a virtual clock advanced by a fixed frame time.

namespace engine {

class HeadlessBackend {
public:
    static inline double frameTime = 1.0 / 60.0;
    // One frame: the fake device clock moves by the frame time, then the frame runs.
    static void Step();
    // Runs frames until `seconds` of unscaled time have passed or the application quits.
    static void RunFor(double seconds);
};

}  // namespace engine
