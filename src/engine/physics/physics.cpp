/*
 * Forwards the static ray queries to whichever world is current at the time of the call.
 * RaycastAll returns a new list, empty when nothing is hit.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"

namespace hive {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return World::current().physics().Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  World::current().physics().RaycastAll(ray, maxDistance, layerMask, hits);
  return hits;
}

}  // namespace hive
