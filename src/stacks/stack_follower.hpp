#pragma once
#include "engine/engine.hpp"

namespace stackhive {

class PickableStack;

// Carries a held stack with the pointer: the stack floats at `carryHeight`,
// shifted towards the top of the screen so the finger does not hide it, while
// its downward look (its rayOffset undoes the shift) lands on the cell under the pointer.
// A stack just taken rises from where it was to that place over `liftDuration`.
class StackFollower : public hive::Component {
 public:
  float carryHeight = 1.2f;
  hive::Vector3 shift{0, 0, 0.9f};
  float liftDuration = 0.12f;

  void Update() override;
  void LateUpdate() override;
  // The point on the board's surface under a screen point, if the view ray meets it.
  static bool BoardPointUnder(hive::Vector2 screen, hive::Vector3& point);
  // Where the pointer carries the stack once it has risen, while it is carried; else where it stands.
  // The stack looks down from here, so a stack still rising already finds the cell under the pointer.
  hive::Vector3 LookOrigin() const { return carrying_ ? carriedTo_ : transform().position(); }

 private:
  bool following_ = false;
  bool carrying_ = false;
  hive::Vector3 carriedTo_;
  hive::Vector3 liftFrom_;
  float lifted_ = 0;
};

}  // namespace stackhive
