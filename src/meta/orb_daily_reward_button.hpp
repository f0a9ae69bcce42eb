#pragma once
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

enum class _Reward { Cash = 0, Diamond = 1, Special = 2 };
enum class RewardDay { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

// One day button of the daily-reward screen: its day, the kind and amount it grants, and the labels
// and icon that show them.
class Orb_DailyRewardButton : public hive::Component {
 public:
  _Reward _reward = _Reward::Cash;
  RewardDay rewardDay = RewardDay::Day1;
  int rewardValue = 0;
  hive::Ref<hive::Image> rewardIcon;
  hive::Ref<hive::Text> rewardText;
  hive::Ref<hive::Text> dayText;

  void Start() override { UpdateButtonUI(); }
  void UpdateButtonUI();
};

}  // namespace stackhive
