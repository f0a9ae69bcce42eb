#pragma once
#include "engine/physics/collider.hpp"

namespace hive {

// A closed cylinder standing on the object's local y axis, `height` from cap to cap.
class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 1.0f;

 protected:
  void ClipToShape(RaySpan& span) const override;
};

}  // namespace hive
