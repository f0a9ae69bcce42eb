#include "app/offer_slots.hpp"

#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

PickableStack* StackInSlot(int slot) {
  StackSpawner* spawner = StackSpawner::instance.get();
  if (spawner == nullptr || slot < 1 || slot >= static_cast<int>(spawner->spawnPoints.size())) return nullptr;
  // A stack keeps the home of its slot while it is carried, so the slot still finds it.
  const hive::Vector3 home = spawner->spawnPoints[static_cast<size_t>(slot)]->position();
  for (auto& stack : spawner->stacks) {
    if (stack && (stack->_startPos - home).sqrMagnitude() < 1e-6f) return stack.get();
  }
  return nullptr;
}

int SlotOf(const PickableStack& stack) {
  for (int slot = 1; slot <= StackSpawner::_count; ++slot) {
    if (StackInSlot(slot) == &stack) return slot;
  }
  return 0;
}

}  // namespace stackhive
