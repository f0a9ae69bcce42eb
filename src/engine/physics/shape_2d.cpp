/*
 * Builds circles and oriented boxes and tests two of them for overlap. Overlaps first compares the
 * bounding circles, a cheap way to rule out distant pairs, and only then picks the exact test for
 * the two kinds.
 */
#include "engine/physics/shape_2d.hpp"

#include <array>
#include <cmath>

namespace hive {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

bool CirclesOverlap(const Shape2D& a, const Shape2D& b) {
  const Vector2 d = b.center - a.center;
  const float reach = a.radius + b.radius;
  // Comparing squares avoids a square root.
  return Dot(d, d) < reach * reach;
}

// The box point nearest the circle's centre, found in the box's own axes.
bool CircleOverlapsBox(const Shape2D& circle, const Shape2D& box) {
  const Vector2 d = circle.center - box.center;
  // A circle centre inside the box is left where it is by the clamps, so the gap is zero and the
  // shapes overlap for any non-zero radius.
  const float u = Mathf::Clamp(Dot(d, box.axisX), -box.halfExtents.x, box.halfExtents.x);
  const float v = Mathf::Clamp(Dot(d, box.axisY), -box.halfExtents.y, box.halfExtents.y);
  const Vector2 nearest = box.center + box.axisX * u + box.axisY * v;
  const Vector2 gap = circle.center - nearest;
  return Dot(gap, gap) < circle.radius * circle.radius;
}

// Half the length of the box's shadow on a unit axis: half extents (1, 1) turned by 45 degrees
// give 0.707 + 0.707 = 1.414 along x.
float ProjectedHalfWidth(const Shape2D& box, Vector2 axis) {
  return box.halfExtents.x * std::fabs(Dot(box.axisX, axis)) + box.halfExtents.y * std::fabs(Dot(box.axisY, axis));
}

// Two boxes are apart exactly when one of their four axes separates them.
bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
  const Vector2 d = b.center - a.center;
  const std::array<Vector2, 4> axes = {a.axisX, a.axisY, b.axisX, b.axisY};
  for (const Vector2& axis : axes) {
    // One axis with a gap, or with edges just touching, is enough to settle the answer.
    if (std::fabs(Dot(d, axis)) >= ProjectedHalfWidth(a, axis) + ProjectedHalfWidth(b, axis)) return false;
  }
  return true;
}
}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  s.boundingRadius = radius;
  return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 axisX, Vector2 halfExtents) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  s.axisX = axisX;
  // A quarter turn counter-clockwise from axisX, which must be unit length because the tests
  // project onto it without dividing.
  s.axisY = {-axisX.y, axisX.x};
  s.halfExtents = halfExtents;
  // The distance from centre to corner: half extents (3, 4) give 5.
  s.boundingRadius = halfExtents.magnitude();
  return s;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  const Vector2 d = b.center - a.center;
  const float reach = a.boundingRadius + b.boundingRadius;
  if (Dot(d, d) >= reach * reach) return false;
  if (a.kind == Shape2D::Kind::Circle && b.kind == Shape2D::Kind::Circle) return CirclesOverlap(a, b);
  if (a.kind == Shape2D::Kind::Circle) return CircleOverlapsBox(a, b);
  if (b.kind == Shape2D::Kind::Circle) return CircleOverlapsBox(b, a);
  return BoxesOverlap(a, b);
}

}  // namespace hive
