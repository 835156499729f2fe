/*
 * Gives callers one out-of-line function that forwards unchanged to the inline EaseValue.
 */
#include "engine/tween/ease.h"

#include "engine/tween/ease_eval.h"

namespace engine::tween {

float EvaluateEase(Ease ease, float x, float param, float period) { return EaseValue(ease, x, param, period); }

}  // namespace engine::tween
