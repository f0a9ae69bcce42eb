/*
 * Bounds a ray by the two caps and the round side.
 */
#include "engine/physics/cylinder_collider.hpp"

namespace hive {

void CylinderCollider::ClipToShape(RaySpan& span) const {
  span.ClipSlab(Vector3::up(), -height * 0.5f, height * 0.5f);
  span.ClipCylinderY(radius);
}

}  // namespace hive
