/*
 * Cuts a ray's interval of t down to the part inside a slab, sphere or cylinder. Each clip goes
 * through Narrow or MakeEmpty and can only shrink the span, so clips can be chained; an emptied
 * span stays empty. The normal is that of the surface entered last.
 */
#include "engine/physics/ray_span.hpp"

#include <cmath>

namespace hive {

namespace {
constexpr float kParallel = 1e-12f;
}  // namespace

void RaySpan::Narrow(float tEnter, float tExit, Vector3 enterNormal) {
  if (tEnter > enter) {
    enter = tEnter;
    normal = enterNormal;
  }
  if (tExit < exit) exit = tExit;
}

void RaySpan::ClipSlab(Vector3 axis, float lo, float hi) {
  const float start = Vector3::Dot(axis, origin);
  const float speed = Vector3::Dot(axis, direction);
  // A parallel ray crosses neither face: it lies between them for its whole length or misses, and
  // dividing by speed would be meaningless.
  if (std::fabs(speed) < kParallel) {
    if (start < lo || start > hi) MakeEmpty();
    return;
  }
  // From start -2 at speed 1, a slab from -0.5 to 0.5 is entered at t = 1.5 and left at 2.5.
  const float tLo = (lo - start) / speed;
  const float tHi = (hi - start) / speed;
  // Moving up the axis, the ray comes in through the low face.
  if (speed > 0) {
    Narrow(tLo, tHi, -axis);
  } else {
    Narrow(tHi, tLo, axis);
  }
}

void RaySpan::ClipSphere(float radius) {
  ClipQuadric(Vector3::Dot(direction, direction), 2.0f * Vector3::Dot(origin, direction),
              Vector3::Dot(origin, origin) - radius * radius, Vector3::one());
}

void RaySpan::ClipCylinderY(float radius) {
  const Vector3 flat{1, 0, 1};
  const Vector3 o = Vector3::Scale(origin, flat);
  const Vector3 d = Vector3::Scale(direction, flat);
  ClipQuadric(Vector3::Dot(d, d), 2.0f * Vector3::Dot(o, d), Vector3::Dot(o, o) - radius * radius, flat);
}

void RaySpan::ClipQuadric(float a, float b, float c, Vector3 mask) {
  // Without movement across the surface, as for a ray along the cylinder's axis, only the sign of
  // c decides.
  if (a < kParallel) {
    if (c > 0) MakeEmpty();
    return;
  }
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0) {
    MakeEmpty();
    return;
  }
  const float root = std::sqrt(disc);
  const float tEnter = (-b - root) / (2.0f * a);
  const float tExit = (-b + root) / (2.0f * a);
  // The outward normal at the entry points away from the centre (or the axis).
  Narrow(tEnter, tExit, Vector3::Scale(origin + direction * tEnter, mask));
}

}  // namespace hive
