#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace hive {

class Collider;

// The 3D colliders that queries can hit: those enabled on active objects, in
// the order they were enabled.
class RaycastScene {
 public:
  void Add(Collider& collider) { colliders_.push_back(&collider); }
  void Remove(Collider& collider);

  // The nearest hit within maxDistance on the mask's layers; ties go to the earlier collider.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
  // Every hit within maxDistance on the mask's layers, nearest first.
  void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) const;

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace hive
