#pragma once
#include <limits>
#include <vector>

#include "engine/math.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace hive {

// Ray queries against the current world's 3D colliders.
struct Physics {
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest collider the ray enters within maxDistance on the mask's
  // layers. Colliders that contain the ray's origin are not hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  // Every such collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);
};

}  // namespace hive
