#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace stackhive {

class SpinWheel;

// The wheel's needle, a 2D body: each peg that begins to touch it sets the wheel's prize and knocks.
class NeedleHandler : public hive::Component {
 public:
  hive::Ref<SpinWheel> spinWheel;

  void OnTriggerEnter2D(hive::Collider2D& other) override;
};

}  // namespace stackhive
