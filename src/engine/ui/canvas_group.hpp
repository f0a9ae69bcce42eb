#pragma once
#include "engine/component.hpp"

namespace hive {

// A panel group: fades everything under its object and decides whether that content catches the
// pointer and takes input. Groups above combine with it unless it ignores them.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  // Off: the selectables under the group ignore the pointer.
  bool interactable = true;
  // Off: the graphics under the group let the pointer through. An invisible group that blocks
  // is how a panel keeps the pointer away from what lies behind it.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Combined over the enabled groups on `object` and above it.
  static float AlphaFor(const GameObject& object);
  static bool InteractableFor(const GameObject& object);
  static bool BlocksRaycastsFor(const GameObject& object);
  // Whether an enabled group sits on `object` itself; with none on it or above, AlphaFor is 1.
  static bool AnyOn(const GameObject& object);
  // The same combination, one object down: the state under `object` given the state above it.
  static bool BlocksRaycastsBelow(const GameObject& object, bool blocksAbove);
};

}  // namespace hive
