#pragma once
#include "engine/math.hpp"
#include "engine/tween/tween.hpp"

namespace hive {

class Transform;

// Tweens of a transform. Each one belongs to the world of the transform's
// object and ends quietly when that object is destroyed. World variants work
// in world space, Local variants on the local pose.

Tween TweenMove(Transform& target, Vector3 to, float duration);
Tween TweenLocalMove(Transform& target, Vector3 to, float duration);
// One axis only, so tweens on the other axes may run alongside.
Tween TweenMoveX(Transform& target, float to, float duration);
Tween TweenMoveY(Transform& target, float to, float duration);
Tween TweenMoveZ(Transform& target, float to, float duration);
Tween TweenLocalMoveX(Transform& target, float to, float duration);
Tween TweenLocalMoveY(Transform& target, float to, float duration);
Tween TweenLocalMoveZ(Transform& target, float to, float duration);

Tween TweenRotate(Transform& target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
// The shortest way to `to`.
Tween TweenRotateQuaternion(Transform& target, Quaternion to, float duration);
Tween TweenLocalRotateQuaternion(Transform& target, Quaternion to, float duration);

// Local scale.
Tween TweenScale(Transform& target, Vector3 to, float duration);
Tween TweenScale(Transform& target, float to, float duration);

// Along the straight line to `end` (following the ease) plus `numJumps` vertical
// arcs of height `jumpPower` (following time); lands exactly on `end`.
Tween TweenJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);
Tween TweenLocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);

// Shakes the local rotation around its start: `vibrato` swings a second, each
// up to `strength` degrees per axis in a direction turned by up to `randomness`
// degrees from the opposite of the previous one (drawn from the world's seeded
// random), shrinking to nothing with `fadeOut`; ends at the start orientation.
// The ease shapes each swing.
Tween TweenShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tween TweenShakeRotation(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);

}  // namespace hive
