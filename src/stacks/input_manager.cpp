/*
 * Turns a button press into a pick: a ray from the camera through the pointer looks for an object
 * on `PickibleLayer`, and a free `PickableStack` there becomes picked. `blockPicking` is the hold
 * shared with the stacks, taken here and given back by `PickableStack` on its release or
 * hand-over.
 */
#include "stacks/input_manager.hpp"

#include "engine/camera/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/game_manager.hpp"
#include "stacks/hex_parent_handler.hpp"
#include "stacks/pickable_stack.hpp"

namespace stackhive {

bool InputManager::CanPick() const {
  return GameManager::instance && GameManager::instance->isLevelActive && !blockPicking;
}

void InputManager::Update() {
  if (!GameManager::instance || !GameManager::instance->isLevelActive) return;
  if (!hive::Input::GetMouseButtonDown(0)) return;
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return;
  hive::RaycastHit hit;
  if (!hive::Physics::Raycast(camera->ScreenPointToRay(hive::Input::mousePosition()), hit, 300, PickibleLayer)) return;
  hive::GameObject& object = hit.collider->gameObject();
  if (auto* stack = object.GetComponent<PickableStack>()) {
    // The shared hold counts even when this stack is free, since another may be in hand.
    if (blockPicking || stack->IsPicked) return;
    stack->IsPicked = true;
    blockPicking = true;
  }
  if (auto* handler = object.GetComponent<HexParentHandler>()) {
    if (blockPicking || handler->isPicked) return;
    blockPicking = true;
  }
}

}  // namespace stackhive
