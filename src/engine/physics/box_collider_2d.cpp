/*
 * Builds the world-space rectangle; fabs keeps a mirrored scale from giving negative half extents.
 */
#include "engine/physics/box_collider_2d.hpp"

#include <cmath>

namespace hive {

Shape2D BoxCollider2D::ShapeAt(Vector2 center, Vector2 axisX, Vector2 scale) const {
  return Shape2D::Box(center, axisX, Vector2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)} * 0.5f);
}

}  // namespace hive
