#pragma once
#include "engine/engine.hpp"

namespace stackhive {

class PickableStack;

// Carries a held stack with the pointer. The stack's foot is seen `lead` world units beyond the
// pointer's point of the board, towards the top of the screen, so that a finger does not hide it; it
// floats at `carryHeight`, or a step above the stack of the cell it is over when that stands taller,
// on the camera's line of sight through that point. Looking along the same line of sight, the stack
// finds the cell it is seen over, which is where it lands.
// A stack just taken rises from where it was to that place over `liftDuration`.
class StackFollower final : public hive::Component {
 public:
  float carryHeight = 1.2f;
  float lead = 0.8f;
  float liftDuration = 0.12f;
  // How fast the carried stack climbs over, or comes down past, a tall stack, in world units a second.
  float climbSpeed = 10;

  void Update() override;
  void LateUpdate() override;
  // The point on the board's surface under a screen point, if the view ray meets it.
  static bool BoardPointUnder(hive::Vector2 screen, hive::Vector3& point);
  // The board point under a finger that carries the stack over the board point `spot`, and its screen point.
  hive::Vector3 FingerSpot(hive::Vector3 spot) const { return {spot.x, 0, spot.z - lead}; }
  bool PointerFor(hive::Vector3 spot, hive::Vector2& screen) const;
  // Where the pointer carries the stack's foot once it has risen, while it is carried; else where it
  // stands. The stack looks from here, so a stack still rising already finds the cell it will be over.
  hive::Vector3 LookOrigin() const { return carrying_ ? carriedTo_ : transform().position(); }
  // The camera's line of sight through LookOrigin, onwards (straight down without a camera).
  hive::Ray LookRay() const;
  // Where LookRay meets the board's surface, if it does.
  bool LookPoint(hive::Vector3& point) const;

 private:
  float HeightOver(const PickableStack& stack) const;

  bool following_ = false;
  bool carrying_ = false;
  hive::Vector3 carriedTo_;
  hive::Vector3 liftFrom_;
  float lifted_ = 0;
  float height_ = 0;
};

}  // namespace stackhive
