#pragma once
// Tween shortcuts for transforms. Each returns a tweener whose target is the transform, so it
// dies with the object and is reached by the ...Target operations of Tweening.
//
//   Move / LocalMove (+X, Y, Z: one axis)   world or local position
//   Scale (Vector3 or uniform), ScaleX/Y/Z  local scale
//   Rotate / LocalRotate                    Euler angles; RotateMode::Fast takes every angle
//                                           the shortest way, FastBeyond360 turns the full
//                                           difference (0 to -360 is one whole turn)
//   ShakePosition/Rotation/Scale            strength per axis, vibrato (oscillations per
//                                           second), randomness (degrees of direction change),
//                                           snapping, fadeOut; ends where it began
//   PunchPosition/Rotation/Scale            out by `punch`, back beyond by elasticity, decaying
//   Jump / LocalJump                        to end in `duration` with numJumps arcs of height
//                                           jumpPower
//   Path / LocalPath                        through the points (Linear or CatmullRom), at an
//                                           even speed along the way
// Shake and punch of position work on the local position. Every shortcut takes the target, the
// value, the duration, then its options.
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::tween {

Tween Move(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
Tween MoveZ(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float uniform, float duration);
Tween ScaleX(Transform* t, float end, float duration);
Tween ScaleY(Transform* t, float end, float duration);
Tween ScaleZ(Transform* t, float end, float duration);

Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

Tween ShakePosition(Transform* t, Vector3 strength, float duration, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* t, float strength, float duration, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform* t, Vector3 strength, float duration, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, Vector3 strength, float duration, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

Tween Jump(Transform* t, Vector3 end, float duration, float jumpPower, int numJumps = 1, bool snapping = false);
Tween LocalJump(Transform* t, Vector3 end, float duration, float jumpPower, int numJumps = 1, bool snapping = false);
// The former order (power, jumps, duration) reads differently with the same numbers, so calls
// written in it are refused rather than quietly reinterpreted.
Tween Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping = false) = delete;
Tween LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration,
                bool snapping = false) = delete;

Tween Path(Transform* t, const std::vector<Vector3>& points, float duration, PathType type = PathType::Linear);
Tween LocalPath(Transform* t, const std::vector<Vector3>& points, float duration, PathType type = PathType::Linear);

}  // namespace engine::tween
