/*
 * Stores keyframes in time order and interpolates between neighbours. The constructors, SetKeys
 * and AddKey keep that order, which Evaluate's binary search relies on.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{Keyframe(t0, v, 0, 0), Keyframe(t1, v, 0, 0)};
}

void AnimationCurve::Sort() {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keys_.assign(keys.begin(), keys.end());
    Sort();
}

int AnimationCurve::AddKey(Keyframe k) {
    // Finds the place after any keys of equal time: adding time 1 to keys at 0, 1, 1 and 2 returns
    // index 3.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& e) { return t < e.time; });
    it = keys_.insert(it, k);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time lies strictly between the first and last key here, so a key exists on both sides.
    // Where two inner keys share a time, the later one applies from that time on.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& e) { return t < e.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent is a step: hold the left key's value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are value per unit of time, so dt scales them to the segment. Linear(0, 0, 2, 10)
    // has slope 5; at time 0.5, t is 0.25 and the terms 0 + 1.40625 + 1.5625 - 0.46875 give 2.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
