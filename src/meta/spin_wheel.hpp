#pragma once
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace stackhive {

// The wheel of the spin screen. A watched rewarded ad pays for each spin, which turns the wheel to its
// next fixed stop; the pegs that knock the needle on the way set the prize, and when the wheel stops
// the cash pictures jump out, fly to the wallet, and the prize is paid into it.
class SpinWheel : public hive::Component {
 public:
  hive::Ref<hive::GameObject> spinWheel;
  float initialRotationAmount = 90;
  float rotationIncrement = 45;
  float duration = 1;
  // Where the next spin stops: the wheel ends at -currentRotationAmount degrees about z.
  float currentRotationAmount = 0;
  int coins = 0;
  hive::Ref<hive::GameObject> cashTarget;
  std::vector<hive::Ref<hive::GameObject>> cashObjects;

  void Start() override;
  void Update() override;

  // The spin button: asks for a rewarded ad, which spins the wheel once it has been watched. Nothing
  // while a spin or its payout runs.
  void RotateWheel();
  void Rotate();
  void GiveCash();
  hive::Routine AnimateCash();

  // The wheel's z angle in [0, 360).
  float Angle() const;
  bool spinning() const { return spin_.IsActive(); }
  // A spin or its payout is under way, pictures still flying included.
  bool busy() const;

 private:
  hive::Tween spin_;
  float payoutEnds_ = 0;
  bool spinOwed_ = false;
};

}  // namespace stackhive
