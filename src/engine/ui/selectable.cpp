/*
 * Decides afresh on each call whether a control may be operated right now.
 */
#include "engine/ui/selectable.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace hive {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

}  // namespace hive
