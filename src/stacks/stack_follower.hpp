#pragma once
#include "engine/engine.hpp"

namespace stackhive {

class PickableStack;

// Carries a held stack with the pointer: the stack floats at `carryHeight`,
// shifted towards the top of the screen so the finger does not hide it, while
// its downward look (its rayOffset undoes the shift) lands on the cell under the pointer.
class StackFollower : public hive::Component {
 public:
  float carryHeight = 1.2f;
  hive::Vector3 shift{0, 0, 0.9f};

  void Update() override;
  void LateUpdate() override;
  // The point on the board's surface under a screen point, if the view ray meets it.
  static bool BoardPointUnder(hive::Vector2 screen, hive::Vector3& point);

 private:
  bool following_ = false;
};

}  // namespace stackhive
