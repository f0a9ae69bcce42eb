#pragma once
#include "engine/physics/collider.hpp"

namespace hive {

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();

 protected:
  void ClipToShape(RaySpan& span) const override;
};

}  // namespace hive
