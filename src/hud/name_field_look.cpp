#include "hud/name_field_look.hpp"

#include <cmath>

namespace stackhive {

void NameFieldLook::LateUpdate() {
  if (!field) return;
  const bool focused = field->isFocused();
  // Real time, so the caret blinks on while the game's clock stands still.
  const bool caret = focused && std::fmod(world().clock().unscaledTime, 1.0) < kCaretOn;
  if (label) label->text = caret ? field->text + "|" : field->text;
  if (placeholder) placeholder->gameObject().SetActive(!focused && field->text.empty());
  if (frame) frame->color = focused ? focusedColor : idleColor;
}

}  // namespace stackhive
