/*
 * Builds the circle from unsigned scales, so mirroring an object leaves its radius unchanged.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <cmath>

namespace hive {

Shape2D CircleCollider2D::ShapeAt(Vector2 center, Vector2 /*axisX*/, Vector2 scale) const {
  return Shape2D::Circle(center, radius * std::fmax(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace hive
