#pragma once
#include "engine/component.hpp"

namespace stackhive {

// The prize a peg of the wheel carries, handed to the wheel when the peg knocks the needle.
class WheelReward : public hive::Component {
 public:
  int coins = 0;
};

}  // namespace stackhive
