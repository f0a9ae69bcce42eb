#pragma once
#include "engine/math.hpp"

namespace hive {

// A circle or an oriented box in the world XY plane.
struct Shape2D {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0;     // circle
  Vector2 axisX{1, 0};  // box: unit axes
  Vector2 axisY{0, 1};
  Vector2 halfExtents;       // box
  float boundingRadius = 0;  // every point lies within this distance of the centre

  static Shape2D Circle(Vector2 center, float radius);
  static Shape2D Box(Vector2 center, Vector2 axisX, Vector2 halfExtents);
};

// Whether the shapes share interior points; shapes that only touch do not overlap.
bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace hive
