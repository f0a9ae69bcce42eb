#pragma once
#include <string>

#include "engine/component.hpp"

namespace stackhive {

// Books a claimed daily reward: each kind keeps its running total under its own preference key.
class Orb_CustomRewardMethods : public hive::Component {
 public:
  std::string cashRewardID = "DailyCashTotal";
  std::string diamondRewardID = "DailyDiamondTotal";
  // Not used: a special day books nothing.
  std::string specialRewardID = "DailySpecialTotal";

  // The amounts are those of the timer's day button at its current index. Claimed cash reaches the
  // wallet as well, so that the player sees it.
  void GiveCashReward();
  void GiveDiamondReward();
  void GiveSpecialReward() {}
};

}  // namespace stackhive
