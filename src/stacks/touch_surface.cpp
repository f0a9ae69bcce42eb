/*
 * Passes presses and releases on a UI surface on to the touch events of `InputManager`, dropping
 * them without an instance.
 */
#include "stacks/touch_surface.hpp"

#include "stacks/input_manager.hpp"

namespace stackhive {

void TouchSurface::OnPointerDown(const hive::PointerEventData&) {
  if (InputManager::instance) InputManager::instance->TouchStartEvent.Invoke();
}

void TouchSurface::OnPointerUp(const hive::PointerEventData&) {
  if (InputManager::instance) InputManager::instance->TouchEndEvent.Invoke();
}

}  // namespace stackhive
