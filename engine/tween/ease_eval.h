/*
 * Computes the eased fraction for a named ease by plain arithmetic, with no shared state.
 * EaseValue first settles the default ease and the overshoot, then a switch computes the curve in
 * place or hands it to a bounce or elastic helper. The input is not clamped in general: elastic
 * curves pin both ends, but many others extrapolate, so InQuad at 1.5 gives 2.25.
 */
#pragma once
// Inline evaluation of the named eases; EvaluateEase (ease.h) is the out-of-line entry.
#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"

namespace engine::tween {
namespace ease_detail {
inline constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own centre. Because n1 is d1 squared,
// they meet at 1: the first reaches n1 / (d1 * d1) = 1 at x = 1 / d1, where the second starts at
// 0.5 * 0.5 + 0.75 = 1.
inline float OutBounce(float x) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) {
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    if (x < 2.5f / d1) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p; a = 1 with the standard period gives the
// usual closed forms.
inline float ElasticShift(float a, float p) { return a <= 1.0f ? p / 4.0f : p / (2 * kPi) * std::asin(1.0f / a); }

// The shift s makes a * sin(2 * pi * s / p) equal 1, so the wave lands on 1 at x = 1 whatever the
// amplitude. Near x = 0 the power is still about 2^-10, hence the fixed 0 there.
inline float InElastic(float x, float a, float p) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    return -(a * std::pow(2.0f, 10 * (x - 1)) * std::sin((x - 1 - s) * (2 * kPi) / p));
}
inline float OutElastic(float x, float a, float p) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10 * x) * std::sin((x - s) * (2 * kPi) / p) + 1;
}
inline float InOutElastic(float x, float a, float p) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    if (a < 1) a = 1;
    float s = ElasticShift(a, p);
    // y runs from -1 to 1; both halves give 0.5 at y = 0, so they join without a step.
    float y = 2 * x - 1;
    if (y < 0) return -0.5f * a * std::pow(2.0f, 10 * y) * std::sin((y - s) * (2 * kPi) / p);
    return 0.5f * a * std::pow(2.0f, -10 * y) * std::sin((y - s) * (2 * kPi) / p) + 1;
}
}  // namespace ease_detail

// The ease evaluation itself, inline so the tween update can fold it into its loop.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline float
EaseValue(Ease ease, float x, float param = -1.0f, float period = 0.0f) {
    using namespace ease_detail;
    // Replaced before the switch, so the Unset case below is not the one taken.
    if (ease == Ease::Unset) ease = kDefaultEase;
    const float o = param < 0 ? kDefaultOvershoot : param;
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear: return x;
        case Ease::InSine: return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine: return std::sin(x * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InQuad: return x * x;
        case Ease::OutQuad: return 1 - (1 - x) * (1 - x);
        case Ease::InOutQuad: return x < 0.5f ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2.0f) / 2;
        case Ease::InCubic: return x * x * x;
        case Ease::OutCubic: return 1 - std::pow(1 - x, 3.0f);
        case Ease::InOutCubic: return x < 0.5f ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3.0f) / 2;
        case Ease::InQuart: return x * x * x * x;
        case Ease::OutQuart: return 1 - std::pow(1 - x, 4.0f);
        case Ease::InOutQuart: return x < 0.5f ? 8 * x * x * x * x : 1 - std::pow(-2 * x + 2, 4.0f) / 2;
        case Ease::InQuint: return x * x * x * x * x;
        case Ease::OutQuint: return 1 - std::pow(1 - x, 5.0f);
        case Ease::InOutQuint: return x < 0.5f ? 16 * x * x * x * x * x : 1 - std::pow(-2 * x + 2, 5.0f) / 2;
        // 2^-10 is about 0.001, not 0, so the end is returned exactly.
        case Ease::InExpo: return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10);
        case Ease::OutExpo: return x >= 1 ? 1 : 1 - std::pow(2.0f, -10 * x);
        case Ease::InOutExpo:
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            return x < 0.5f ? std::pow(2.0f, 20 * x - 10) / 2 : (2 - std::pow(2.0f, -20 * x + 10)) / 2;
        // The max keeps the square root real when x strays outside 0..1.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - x * x));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (x - 1) * (x - 1)));
        case Ease::InOutCirc:
            return x < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * x * x))) / 2
                            : (std::sqrt(std::max(0.0f, 1 - (-2 * x + 2) * (-2 * x + 2))) + 1) / 2;
        // Elastic gets the raw param, not o: the default -1 must become amplitude 1, not the Back
        // overshoot.
        case Ease::InElastic: return InElastic(x, param, period > 0 ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(x, param, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(x, param, period > 0 ? period : 0.45f);
        // With the standard overshoot, x = 0.5 gives about -0.088: the curve dips below 0 first.
        // An overshoot of 0 leaves x cubed.
        case Ease::InBack: return (o + 1) * x * x * x - o * x * x;
        case Ease::OutBack: {
            float y = x - 1;
            return 1 + (o + 1) * y * y * y + o * y * y;
        }
        case Ease::InOutBack: {
            float c2 = o * 1.525f;
            return x < 0.5f ? (std::pow(2 * x, 2.0f) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (std::pow(2 * x - 2, 2.0f) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - x);
        case Ease::OutBounce: return OutBounce(x);
        case Ease::InOutBounce: return x < 0.5f ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
    }
    return x;
}

}  // namespace engine::tween
