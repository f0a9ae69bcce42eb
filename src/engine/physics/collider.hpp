#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics/ray_span.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace hive {

// A 3D shape that rays can hit, placed by its object's full world transform
// (position, rotation and non-uniform scale). It takes part in queries while
// it is enabled on an active object.
class Collider : public Component {
 public:
  Vector3 center;  // in the object's local space

  // Where the ray first enters this collider, within maxDistance. A ray that
  // starts inside the collider does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Narrows `span`, given in local space with the origin at `center`, to the shape.
  virtual void ClipToShape(RaySpan& span) const = 0;
};

}  // namespace hive
