/*
 * Turns a press into a click: pointer down arms the button, and the click fires only if it is
 * still interactable.
 */
#include "engine/ui/button.hpp"

namespace hive {

void Button::OnPointerDown(const PointerEventData&) {
  armed_ = IsInteractable();
  held_ = armed_;
}

void Button::OnPointerUp(const PointerEventData&) { held_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  const bool fire = armed_ && IsInteractable();
  // Disarmed before Invoke, so no member is touched after the handlers run.
  armed_ = false;
  if (fire) onClick.Invoke();
}

void Button::OnDisable() { held_ = armed_ = false; }

}  // namespace hive
