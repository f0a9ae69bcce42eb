#pragma once
#include "engine/component.hpp"

namespace hive {

// A control the pointer operates. A press on it selects it; a press elsewhere deselects it.
class Selectable : public Component {
 public:
  bool interactable = true;

  // Interactable itself, active and enabled, and not switched off by a panel group above.
  bool IsInteractable() const;
};

}  // namespace hive
