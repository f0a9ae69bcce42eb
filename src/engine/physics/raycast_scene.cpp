/*
 * Filters the joined colliders by layer and asks each remaining one whether the ray hits it. The
 * single query keeps the nearest hit as it goes, while the full one collects the hits and sorts
 * them.
 */
#include "engine/physics/raycast_scene.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"

namespace hive {

// Erasing keeps the other colliders in order, which the handling of ties depends on.
void RaycastScene::Remove(Collider& collider) { std::erase(colliders_, &collider); }

bool RaycastScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
  bool found = false;
  RaycastHit nearest;
  RaycastHit candidate;
  for (Collider* c : colliders_) {
    if (!LayerMask::Contains(layerMask, c->gameObject().layer)) continue;
    // Each hit found shortens the reach, so only nearer ones follow.
    if (c->Raycast(ray, candidate, found ? nearest.distance : maxDistance) &&
        (!found || candidate.distance < nearest.distance)) {
      nearest = candidate;
      found = true;
    }
  }
  // On a miss this overwrites the caller's hit with a blank one, whose collider is null.
  hit = nearest;
  return found;
}

void RaycastScene::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) const {
  out.clear();
  RaycastHit hit;
  for (Collider* c : colliders_) {
    if (LayerMask::Contains(layerMask, c->gameObject().layer) && c->Raycast(ray, hit, maxDistance)) out.push_back(hit);
  }
  // The stable sort leaves hits at equal distance in the order their colliders joined.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace hive
