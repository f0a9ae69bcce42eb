#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/physics/contact_tracker_2d.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/raycast_scene.hpp"
#include "engine/ref.hpp"

namespace hive {

class Camera;
class Collider;
class Collider2D;
class World;

// A world's colliders: ray queries, pointer taps on 3D colliders and 2D
// contact notifications, the last two once a frame.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A press sends OnMouseDown to the object of the nearest collider under the
  // pointer, seen from the main camera; a release over a collider of that same
  // object then sends it OnMouseUpAsButton.
  void ProcessPointer();
  // Sends OnTriggerEnter2D to both objects of every 2D overlap that began since last frame.
  void Step2D();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    return raycasts_.Raycast(ray, hit, maxDistance, layerMask);
  }
  void RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& out) const {
    raycasts_.RaycastAll(ray, maxDistance, layerMask, out);
  }

  // Colliders join while they are enabled on active objects.
  void AddCollider(Collider& collider) { raycasts_.Add(collider); }
  void RemoveCollider(Collider& collider) { raycasts_.Remove(collider); }
  void AddCollider2D(Collider2D& collider) { contacts_.Add(collider); }
  void RemoveCollider2D(Collider2D& collider) { contacts_.Remove(collider); }

 private:
  void PointerWentDown(const Camera* camera);
  void PointerWentUp(const Camera* camera);
  Collider* ColliderUnderPointer(const Camera& camera) const;

  World& world_;
  RaycastScene raycasts_;
  ContactTracker2D contacts_;
  Ref<Collider> pressed_;
};

}  // namespace hive
