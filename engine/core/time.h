#pragma once
// Frame time. Set by the frame loop; read everywhere.

namespace engine {

struct Time {
    static inline float time = 0;       // scaled seconds since start
    static inline float deltaTime = 0;  // scaled seconds of this frame (fixed step inside FixedUpdate)
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    static inline int frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline bool inFixedTimeStep = false;
    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = 0;
        timeScale = 1;
        frameCount = 0;
        fixedDeltaTime = 0.02f;
        fixedTime = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
