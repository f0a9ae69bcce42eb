/*
 * Turns each public call into one pooled record that describes the motion, and returns a handle to
 * it. The public functions mostly pick an axis or a space and pass on to a helper, which creates
 * the record through the target's world and fills in the fields its kind uses. Nothing is written
 * to the transform here and no start value is read: the service does both later, when the tween
 * starts, so a delayed tween sets off from wherever the object is by then.
 */
#include "engine/tween/transform_tweens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_service.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {

TweenService& ServiceOf(Transform& target) { return target.gameObject().world().tweens(); }

// The game object is passed as the target so that the record holds its life token. The service
// checks that token before it advances the tween, which is what keeps the raw transform pointer
// from being used after the object is gone. A negative duration is stored as 0.
TweenRecord& Create(TweenKind kind, Transform& target, float duration, bool local) {
  TweenRecord& r = ServiceOf(target).Create(kind, duration, &target.gameObject());
  r.transform = &target;
  r.local = local;
  return r;
}

Tween HandleOf(Transform& target, const TweenRecord& r) { return ServiceOf(target).HandleOf(r); }

// World and local moves share one kind, so when a later one starts on the same transform it can
// retire this one early, provided it lasts at least as long and this one has no callback, id or
// link.
Tween Move(Transform& target, Vector3 to, float duration, bool local) {
  TweenRecord& r = Create(TweenKind::Move, target, duration, local);
  r.end = to;
  return HandleOf(target, r);
}

Tween MoveAxis(Transform& target, int axis, float to, float duration, bool local) {
  TweenRecord& r = Create(TweenKind::MoveAxis, target, duration, local);
  r.axis = axis;
  // The target value sits in x whichever axis is meant; `axis` alone tells them apart, so a move
  // to 5 on axis 2 stores end.x = 5.
  r.end.x = to;
  return HandleOf(target, r);
}

Tween Rotate(Transform& target, Vector3 euler, float duration, RotateMode mode, bool local) {
  TweenRecord& r = Create(TweenKind::Rotate, target, duration, local);
  r.end = euler;
  r.rotateMode = mode;
  return HandleOf(target, r);
}

Tween RotateQuaternion(Transform& target, Quaternion to, float duration, bool local) {
  TweenRecord& r = Create(TweenKind::RotateQuaternion, target, duration, local);
  // Callers may pass a quaternion of any nonzero length; the record keeps a unit one.
  r.endRotation = to.normalized();
  return HandleOf(target, r);
}

Tween Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration, bool local) {
  TweenRecord& r = Create(TweenKind::Jump, target, duration, local);
  r.end = end;
  r.power = jumpPower;
  // Zero or negative jump counts become a single jump.
  r.count = std::max(1, numJumps);
  return HandleOf(target, r);
}

}  // namespace

Tween TweenMove(Transform& target, Vector3 to, float duration) { return Move(target, to, duration, false); }
Tween TweenLocalMove(Transform& target, Vector3 to, float duration) { return Move(target, to, duration, true); }
Tween TweenMoveX(Transform& target, float to, float duration) { return MoveAxis(target, 0, to, duration, false); }
Tween TweenMoveY(Transform& target, float to, float duration) { return MoveAxis(target, 1, to, duration, false); }
Tween TweenMoveZ(Transform& target, float to, float duration) { return MoveAxis(target, 2, to, duration, false); }
Tween TweenLocalMoveX(Transform& target, float to, float duration) { return MoveAxis(target, 0, to, duration, true); }
Tween TweenLocalMoveY(Transform& target, float to, float duration) { return MoveAxis(target, 1, to, duration, true); }
Tween TweenLocalMoveZ(Transform& target, float to, float duration) { return MoveAxis(target, 2, to, duration, true); }

Tween TweenRotate(Transform& target, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(target, euler, duration, mode, false);
}
Tween TweenLocalRotate(Transform& target, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(target, euler, duration, mode, true);
}
Tween TweenRotateQuaternion(Transform& target, Quaternion to, float duration) {
  return RotateQuaternion(target, to, duration, false);
}
Tween TweenLocalRotateQuaternion(Transform& target, Quaternion to, float duration) {
  return RotateQuaternion(target, to, duration, true);
}

Tween TweenScale(Transform& target, Vector3 to, float duration) {
  // Marked local because the scale written is the local one; there is no world variant.
  TweenRecord& r = Create(TweenKind::Scale, target, duration, true);
  r.end = to;
  return HandleOf(target, r);
}
Tween TweenScale(Transform& target, float to, float duration) {
  return TweenScale(target, Vector3{to, to, to}, duration);
}

Tween TweenJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(target, end, jumpPower, numJumps, duration, false);
}
Tween TweenLocalJump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(target, end, jumpPower, numJumps, duration, true);
}

Tween TweenShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  TweenRecord& r = Create(TweenKind::ShakeRotation, target, duration, true);
  // Rounds to whole swings and keeps at least one, even for a zero duration. With vibrato 10, 0.5
  // s gives 5 swings and so 6 segments, while 0.25 s gives 2.5, rounded up to 3, and 4 segments.
  const int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  // One segment per swing, and a last one back to the start.
  r.count = swings + 1;
  r.end = strength;
  // Half a turn to either side already reaches every direction, so larger values would add
  // nothing.
  r.randomness = std::clamp(randomness, 0.0f, 180.0f);
  r.fadeOut = fadeOut;
  return HandleOf(target, r);
}
Tween TweenShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  return TweenShakeRotation(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace hive
