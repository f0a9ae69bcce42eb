/*
 * Works out what a tween writes to its target. CaptureStart stores the target's current value in
 * the record and settles the end value from it; WriteAt then blends between the stored values for
 * a given time fraction. CaptureStart has to come first, because WriteAt reads the from and to
 * fields that it fills. The blend never reads its own last output, so fractions may come in any
 * order, as when a sequence seeks or rewinds. Callback and Sequence records have no value, and
 * both functions pass over them.
 */
#include "engine/tween/tween_values.hpp"

#include <algorithm>
#include <cmath>

#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "engine/tween/ease.hpp"

namespace hive {

namespace {

// Exact at both ends, so a finished tween holds precisely its end value.
float Interp(float a, float b, float e) {
  // The formula alone can miss b by rounding: from 1e8 to 1, b - a rounds to -1e8 and the sum is
  // 0, not 1.
  if (e == 1.0f) return b;
  return a + (b - a) * e;
}
Vector3 Interp(Vector3 a, Vector3 b, float e) {
  if (e == 1.0f) return b;
  return a + (b - a) * e;
}
Quaternion Interp(Quaternion a, Quaternion b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  // An e outside 0 to 1 carries the turn past its ends, and normalizing takes off the rounding
  // drift.
  return Quaternion::SlerpUnclamped(a, b, e).normalized();
}

float& AxisOf(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 ReadPosition(const TweenRecord& r) { return r.local ? r.transform->localPosition : r.transform->position(); }
void WritePosition(TweenRecord& r, Vector3 p) {
  if (r.local) {
    r.transform->localPosition = p;
  } else {
    r.transform->SetPosition(p);
  }
}
Quaternion ReadRotation(const TweenRecord& r) { return r.local ? r.transform->localRotation : r.transform->rotation(); }
void WriteRotation(TweenRecord& r, Quaternion q) {
  if (r.local) {
    r.transform->localRotation = q;
  } else {
    r.transform->SetRotation(q);
  }
}

Vector3 RandomDirection(RandomSource& random) {
  const float z = random.RangeFloat(-1.0f, 1.0f);
  const float angle = random.RangeFloat(0.0f, 2.0f * Mathf::PI);
  // z times z can round to slightly above 1 after the arithmetic, and sqrt of a negative would
  // give NaN.
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Height above the straight line of a jump at time fraction t: one parabola per jump.
float JumpHeight(const TweenRecord& r, float t) {
  const float jumps = static_cast<float>(r.count);
  // With 2 jumps and power 3, t = 0.25 gives phase 0.5 and height 3, and t = 0.5 gives phase 0, a
  // landing. At t = 1 the phase is 0 again, so the last jump ends on the line.
  const float phase = t * jumps - std::floor(t * jumps);
  return r.power * 4.0f * phase * (1.0f - phase);
}

// The k-th excursion of a shake, a pure function of the shake's seed so that any
// moment can be evaluated in any order. Excursions alternate around a base
// direction (drawn at start), each tilted by up to `randomness` degrees; the last
// point of the path is the start orientation itself.
Vector3 ShakePoint(const TweenRecord& r, int k) {
  const int excursions = r.count - 1;
  // Points -1 and `excursions` are both zero, so the path leaves from the start orientation and
  // comes back to it. A count of 1 has no excursions and doesn't move.
  if (k < 0 || k >= excursions) return Vector3::zero();
  RandomSource random(r.seed + static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ull);
  const Vector3 base = k % 2 == 0 ? r.from : -r.from;
  const Vector3 axis = Vector3::Cross(base, RandomDirection(random)).normalized();
  const float tilt = random.RangeFloat(-r.randomness, r.randomness);
  // A random direction parallel to the base leaves no axis to turn about, so that excursion goes
  // untilted.
  const Vector3 direction = axis == Vector3::zero() ? base : Quaternion::AngleAxis(tilt, axis) * base;
  // With a count of 5 there are 4 excursions, scaled by 1, 0.75, 0.5 and 0.25.
  const float decay = r.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(excursions) : 1.0f;
  return Vector3::Scale(r.end, direction) * decay;
}

// Euler offset from the start orientation: segments follow time, the ease shapes each segment.
Vector3 ShakeOffset(const TweenRecord& r, float t) {
  const float scaled = t * static_cast<float>(r.count);
  // With a count of 5, t = 0.5 scales to 2.5 and lies halfway in time from point 1 to point 2. At
  // t = 1 the floor gives 5, and the clamp brings it back to segment 4 with `within` at 1, which
  // lands on the zero point. The count must be at least 1 for the clamp's bounds to be valid.
  const int k = std::clamp(static_cast<int>(std::floor(scaled)), 0, r.count - 1);
  const float within = Mathf::Clamp01(scaled - static_cast<float>(k));
  return Interp(ShakePoint(r, k - 1), ShakePoint(r, k), EvaluateEase(r.ease, within));
}

Vector3 ResolveEnd(const TweenRecord& r, Vector3 from) { return r.relative ? from + r.end : r.end; }

void CaptureRotation(TweenRecord& r) {
  r.fromRotation = ReadRotation(r);
  // Both forms are kept because WriteAt picks one by rotateMode. Blending Euler angles from 0 to
  // 720 makes two full turns, while as quaternions the two ends are the same orientation.
  const Vector3 euler = r.local ? r.transform->localEulerAngles() : r.transform->eulerAngles();
  r.from = euler;
  r.to = ResolveEnd(r, euler);
  r.toRotation = Quaternion::Euler(r.to);
}

}  // namespace

void CaptureStart(TweenRecord& r, RandomSource& random) {
  r.started = true;
  switch (r.kind) {
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
    case TweenKind::Float:
      r.from.x = r.getFloat();
      r.to.x = r.relative ? r.from.x + r.end.x : r.end.x;
      break;
    case TweenKind::Vector:
      r.from = r.getVector();
      r.to = ResolveEnd(r, r.from);
      break;
    case TweenKind::Move:
    case TweenKind::Jump:
      r.from = ReadPosition(r);
      r.to = ResolveEnd(r, r.from);
      break;
    case TweenKind::MoveAxis: {
      Vector3 p = ReadPosition(r);
      r.from.x = AxisOf(p, r.axis);
      r.to.x = r.relative ? r.from.x + r.end.x : r.end.x;
      break;
    }
    case TweenKind::Rotate:
      CaptureRotation(r);
      break;
    case TweenKind::RotateQuaternion:
      r.fromRotation = ReadRotation(r);
      // Multiplying on the right applies the extra turn in the target's own axes as they stand at
      // the start.
      r.toRotation = r.relative ? (r.fromRotation * r.endRotation).normalized() : r.endRotation;
      break;
    case TweenKind::Scale:
      r.from = r.transform->localScale;
      r.to = ResolveEnd(r, r.from);
      break;
    case TweenKind::ShakeRotation:
      r.fromRotation = r.transform->localRotation;
      r.from = RandomDirection(random);
      r.seed = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
      break;
  }
}

void WriteAt(TweenRecord& r, float t) {
  const float e = EvaluateEase(r.ease, t);
  switch (r.kind) {
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
    case TweenKind::Float:
      r.setFloat(Interp(r.from.x, r.to.x, e));
      break;
    case TweenKind::Vector:
      r.setVector(Interp(r.from, r.to, e));
      break;
    case TweenKind::Move:
      WritePosition(r, Interp(r.from, r.to, e));
      break;
    case TweenKind::MoveAxis:
      if (r.local) {
        // Only this axis is written, so tweens on the other two axes of the same transform can run
        // alongside. The world-space branch rereads the position each time for the same reason.
        AxisOf(r.transform->localPosition, r.axis) = Interp(r.from.x, r.to.x, e);
      } else {
        Vector3 p = r.transform->position();
        AxisOf(p, r.axis) = Interp(r.from.x, r.to.x, e);
        r.transform->SetPosition(p);
      }
      break;
    case TweenKind::Rotate:
      if (r.rotateMode == RotateMode::Fast) {
        WriteRotation(r, Interp(r.fromRotation, r.toRotation, e));
      } else {
        WriteRotation(r, Quaternion::Euler(Interp(r.from, r.to, e)));
      }
      break;
    case TweenKind::RotateQuaternion:
      WriteRotation(r, Interp(r.fromRotation, r.toRotation, e));
      break;
    case TweenKind::Scale:
      r.transform->localScale = Interp(r.from, r.to, e);
      break;
    case TweenKind::Jump:
      // The line follows the eased e but the height follows plain t, so the jumps stay evenly
      // spaced in time whatever the ease.
      WritePosition(r, Interp(r.from, r.to, e) + Vector3::up() * JumpHeight(r, t));
      break;
    case TweenKind::ShakeRotation: {
      const Vector3 offset = ShakeOffset(r, t);
      // A zero offset writes the stored rotation back untouched, so a finished shake leaves no
      // rounding behind.
      r.transform->localRotation =
          offset == Vector3::zero() ? r.fromRotation : (r.fromRotation * Quaternion::Euler(offset)).normalized();
      break;
    }
  }
}

}  // namespace hive
