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
  // AlphaFor carried down a walk of the hierarchy: FadeBelow(object, its parent's fade) is the fade
  // of `object` (a default Fade stands for the top's parent). The alpha is AlphaFor's to the bit
  // while at most one group on the way fades, since one factor among ones multiplies out the same in
  // any order; past that, exact() is false and AlphaFor gives the value.
  struct Fade {
    float alpha = 1;
    int fading = 0;
    bool exact() const { return fading <= 1; }
  };
  static Fade FadeBelow(const GameObject& object, Fade above);
  // The same combination, one object down: the state under `object` given the state above it.
  static bool BlocksRaycastsBelow(const GameObject& object, bool blocksAbove);
};

}  // namespace hive
