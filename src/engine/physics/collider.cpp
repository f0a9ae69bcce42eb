/*
 * Casts a world-space ray against a collider by moving it into the object's local space, letting
 * the subclass clip the span there, then carrying the entry distance and normal back to the world.
 * A collider is registered with its world's physics on enable and removed on disable.
 */
#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"

namespace hive {

namespace {
constexpr float kMinScale = 1e-6f;

bool Degenerate(Vector3 scale) {
  // A flattened axis leaves the matrix without a usable inverse, so Raycast reports a miss.
  return std::fabs(scale.x) < kMinScale || std::fabs(scale.y) < kMinScale || std::fabs(scale.z) < kMinScale;
}

// Normals go back to world space by the inverse transpose of the local-to-world matrix.
Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 n) {
  // Reading columns as rows gives the transpose. With x scaled by 2, a local normal (1, 1, 0)
  // becomes (0.5, 1, 0) before normalizing.
  return Vector3{worldToLocal.at(0, 0) * n.x + worldToLocal.at(1, 0) * n.y + worldToLocal.at(2, 0) * n.z,
                 worldToLocal.at(0, 1) * n.x + worldToLocal.at(1, 1) * n.y + worldToLocal.at(2, 1) * n.z,
                 worldToLocal.at(0, 2) * n.x + worldToLocal.at(1, 2) * n.y + worldToLocal.at(2, 2) * n.z}
      .normalized();
}
}  // namespace

Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  const Vector3 direction = ray.direction.normalized();
  if (direction == Vector3::zero() || Degenerate(transform().lossyScale())) return false;
  const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  // The local direction keeps the scale, so t along it is still the world distance.
  RaySpan span(worldToLocal.MultiplyPoint3x4(ray.origin) - center, worldToLocal.MultiplyVector(direction));
  ClipToShape(span);
  // An entry behind the origin is a miss, and a miss leaves hit untouched.
  if (span.empty() || span.enter < 0 || span.enter > maxDistance) return false;
  hit.distance = span.enter;
  hit.point = ray.origin + direction * span.enter;
  hit.normal = NormalToWorld(worldToLocal, span.normal);
  hit.collider = this;
  return true;
}

void Collider::OnEnable() { world().physics().AddCollider(*this); }
void Collider::OnDisable() { world().physics().RemoveCollider(*this); }

}  // namespace hive
