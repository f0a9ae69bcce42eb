/*
 * Turns an object's transform into the world shape that overlap tests use, and joins or leaves the
 * 2D contact tracking.
 */
#include "engine/physics/collider_2d.hpp"

#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"

namespace hive {

Shape2D Collider2D::WorldShape() const {
  const Transform& t = transform();
  const float angle = t.eulerAngles().z * Mathf::Deg2Rad;
  const Vector2 axisX{std::cos(angle), std::sin(angle)};
  const Vector2 axisY{-axisX.y, axisX.x};
  const Vector3 scale = t.lossyScale();
  // The offset is scaled before it is turned: at 90 degrees with scale 2, offset (1, 0) moves the
  // centre by (0, 2).
  const Vector2 center = Vector2(t.position()) + axisX * (offset.x * scale.x) + axisY * (offset.y * scale.y);
  return ShapeAt(center, axisX, Vector2{scale.x, scale.y});
}

void Collider2D::OnEnable() { world().physics().AddCollider2D(*this); }
void Collider2D::OnDisable() { world().physics().RemoveCollider2D(*this); }

}  // namespace hive
