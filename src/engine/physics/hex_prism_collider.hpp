#pragma once
#include "engine/physics/collider.hpp"

namespace hive {

// A flat-topped hexagonal prism standing on the object's local y axis: seen
// from above, two corners lie on the local x axis (at +-radius) and two flat
// sides face local +z and -z (at +-radius * sqrt(3) / 2).
class HexPrismCollider : public Collider {
 public:
  float radius = 0.5f;  // centre to corner
  float height = 1.0f;  // cap to cap

 protected:
  void ClipToShape(RaySpan& span) const override;
};

}  // namespace hive
