/*
 * Bounds a ray by a sphere around the collider's centre.
 */
#include "engine/physics/sphere_collider.hpp"

namespace hive {

void SphereCollider::ClipToShape(RaySpan& span) const { span.ClipSphere(radius); }

}  // namespace hive
