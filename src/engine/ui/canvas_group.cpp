/*
 * Combines the enabled CanvasGroup components on an object and its ancestors into one alpha, one
 * interactable flag and one raycast flag. The lookups for a single object climb the parents
 * through ForEachGroupUp. FadeBelow and BlocksRaycastsBelow take one step down from a result the
 * caller already holds, so a walk of the whole tree need not climb again at each node.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace hive {

namespace {

// Calls `visit` for each enabled group from `object` upwards, up to and including the first one
// that ignores its parents.
template <class F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      const auto* group = GameObject::As<const CanvasGroup>(*c);
      if (group == nullptr || !group->enabled()) continue;
      visit(*group);
      // The climb ends only after the object's whole component list, so a second group on the same
      // object still counts when the first ignores its parents.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaFor(const GameObject& object) {
  float alpha = 1;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= Mathf::Clamp01(g.alpha); });
  return alpha;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
  bool interactable = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
  bool blocks = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

CanvasGroup::Fade CanvasGroup::FadeBelow(const GameObject& object, Fade above) {
  Fade fade;
  bool ignoresAbove = false;
  for (const auto& c : object.components()) {
    const auto* group = GameObject::As<const CanvasGroup>(*c);
    if (group == nullptr || !group->enabled()) continue;
    // Clamping comes first, so an alpha of 1.5 counts as 1 and is not a fading group.
    if (const float alpha = Mathf::Clamp01(group->alpha); alpha != 1) {
      fade.alpha *= alpha;
      ++fade.fading;
    }
    ignoresAbove = ignoresAbove || group->ignoreParentGroups;
  }
  if (ignoresAbove) return fade;
  fade.alpha *= above.alpha;
  // The cap at 2 is enough for exact(), which only asks whether more than one group fades.
  fade.fading = std::min(fade.fading + above.fading, 2);
  return fade;
}

bool CanvasGroup::BlocksRaycastsBelow(const GameObject& object, bool blocksAbove) {
  bool blocks = blocksAbove;
  for (const auto& c : object.components()) {
    const auto* group = GameObject::As<const CanvasGroup>(*c);
    if (group == nullptr || !group->enabled()) continue;
    blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
  }
  return blocks;
}

}  // namespace hive
