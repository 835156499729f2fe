#pragma once
// Easing curves: map the elapsed fraction of a tween (0..1) to the fraction of its change.
#include <cstdint>

namespace engine::tween {

enum class Ease : uint8_t {
    Unset,  // the library's default ease (kDefaultEase)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // an AnimationCurve set on the tween
};

// The ease of every tweener that names none. Sequences default to Linear so their
// timeline keeps its times.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Evaluates a named ease at t (clamping is the caller's business). `param` is the Back
// overshoot (negative: the standard 1.70158) or the Elastic amplitude (below 1: 1);
// `period` is the Elastic period, 0 for the standard one (0.3, or 0.45 for InOut).
float EvaluateEase(Ease ease, float t, float param = -1.0f, float period = 0.0f);

}  // namespace engine::tween
