/*
 * Turns pointer presses and releases into callbacks on 3D colliders, and steps the 2D contacts. A
 * press casts a ray from the main camera and remembers the collider it hits in pressed_; the
 * release takes that memory, casts again and reports a tap only if both colliders belong to one
 * object.
 */
#include "engine/physics/physics_world.hpp"

#include <cmath>
#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/send_to_components.hpp"
#include "engine/world.hpp"

namespace hive {

void PhysicsWorld::ProcessPointer() {
  const InputState& input = world_.input();
  if (!input.pointerDown() && !input.pointerUp()) return;
  const Camera* camera = Camera::MainOf(world_);
  // The press goes first, so a press and release within one frame still make a tap.
  if (input.pointerDown()) PointerWentDown(camera);
  if (input.pointerUp()) PointerWentUp(camera);
}

void PhysicsWorld::PointerWentDown(const Camera* camera) {
  pressed_ = camera != nullptr ? ColliderUnderPointer(*camera) : nullptr;
  if (Collider* pressed = pressed_.get()) {
    SendToComponents(pressed->gameObject(), "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
  }
}

void PhysicsWorld::PointerWentUp(const Camera* camera) {
  // Empties pressed_ even when the release leads to nothing, so no later release can pair with
  // this press.
  Collider* pressed = std::exchange(pressed_, nullptr).get();
  if (pressed == nullptr || camera == nullptr) return;
  const Collider* released = ColliderUnderPointer(*camera);
  if (released == nullptr || &released->gameObject() != &pressed->gameObject()) return;
  SendToComponents(pressed->gameObject(), "OnMouseUpAsButton", [](Component& c) { c.OnMouseUpAsButton(); });
}

Collider* PhysicsWorld::ColliderUnderPointer(const Camera& camera) const {
  const Ray ray = camera.ScreenPointToRay(Vector3(world_.input().pointerPosition()));
  // Only what lies before the far clip plane can be seen, and so tapped.
  const float along = std::fmax(Vector3::Dot(ray.direction, camera.transform().forward()), Mathf::Epsilon);
  // A slanted ray travels further to cover the same depth: clip planes at 1 and 101 with along 0.5
  // give a reach of 200.
  const float reach = (camera.farClipPlane - camera.nearClipPlane) / along;
  RaycastHit hit;
  return raycasts_.Raycast(ray, hit, reach, Physics::DefaultRaycastLayers) ? hit.collider : nullptr;
}

void PhysicsWorld::Step2D() { contacts_.Step(); }

}  // namespace hive
