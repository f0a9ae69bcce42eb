/*
 * Tells which of two objects a depth-first walk meets later. The deeper one is lifted to the
 * other's depth, both climb until they share a parent, and the siblings reached there are
 * compared.
 */
#include "engine/ui/hierarchy_order.hpp"

#include "engine/world.hpp"

namespace hive {

namespace {

int DepthOf(const GameObject* object) {
  int depth = 0;
  for (const GameObject* p = object->parent(); p != nullptr; p = p->parent()) ++depth;
  return depth;
}

const GameObject* AncestorAt(const GameObject* object, int levelsUp) {
  for (int i = 0; i < levelsUp; ++i) object = object->parent();
  return object;
}

bool IsInPersistentScene(const GameObject& root) { return root.scene() == &root.world().scenes().persistent(); }

}  // namespace

bool IsLaterInHierarchy(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const int depthA = DepthOf(&a);
  const int depthB = DepthOf(&b);
  const GameObject* x = AncestorAt(&a, depthA > depthB ? depthA - depthB : 0);
  const GameObject* y = AncestorAt(&b, depthB > depthA ? depthB - depthA : 0);
  // One lies under the other: the descendant is the later one.
  if (x == y) return depthA > depthB;
  // Both start at the same depth, so under different roots they reach the null parent together and
  // the loop ends.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  // Sibling indices are compared only within one scene; between scenes, a persistent root comes
  // later.
  if (x->parent() == nullptr && x->scene() != y->scene()) return IsInPersistentScene(*x);
  return x->transform().GetSiblingIndex() > y->transform().GetSiblingIndex();
}

}  // namespace hive
