#pragma once

namespace hive {

class GameObject;

// Whether `a` comes after `b` in a depth-first walk of the hierarchy (parents before their children,
// siblings in order, the surviving set after the active scene): the later one is drawn on top.
bool IsLaterInHierarchy(const GameObject& a, const GameObject& b);

}  // namespace hive
