#pragma once
#include "engine/physics/collider.hpp"

namespace hive {

// A sphere in the object's local space; a non-uniform scale stretches it into an ellipsoid.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  void ClipToShape(RaySpan& span) const override;
};

}  // namespace hive
