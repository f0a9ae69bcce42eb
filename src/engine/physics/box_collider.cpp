/*
 * Clips the ray's span to three slabs, each reaching half the size either side of centre.
 */
#include "engine/physics/box_collider.hpp"

namespace hive {

void BoxCollider::ClipToShape(RaySpan& span) const {
  const Vector3 half = size * 0.5f;
  span.ClipSlab(Vector3::right(), -half.x, half.x);
  span.ClipSlab(Vector3::up(), -half.y, half.y);
  span.ClipSlab(Vector3::forward(), -half.z, half.z);
}

}  // namespace hive
