#pragma once
// Which screen effect a scene move is made with.

namespace Morvo::Module::ScreenEffect {

class ScreenData {
public:
    enum class ScreenEffectType : int {
        None = -1,
        Fade = 0,
        LoadingSkeleton = 1,
        LoadingProgress = 2,
        LoadingAnimation = 3,
        Length = 4,  // count of the real values, never passed
    };

    // The demo scene's current choice; kept across its scene moves.
    static inline ScreenEffectType curScreenEffectType = ScreenEffectType::Fade;
};

}  // namespace Morvo::Module::ScreenEffect
