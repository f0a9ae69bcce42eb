/*
 * Fills in one day button's labels and icon from its own fields, borrowing the icon pictures from
 * the daily reward timer.
 */
#include "meta/orb_daily_reward_button.hpp"

#include <string>

#include "meta/daily_reward_timer.hpp"

namespace stackhive {

void Orb_DailyRewardButton::UpdateButtonUI() {
  const int day = static_cast<int>(rewardDay);
  // Days count from 0, so Day7 holds 6 and reads "Day 7". A value outside the week leaves the
  // label alone.
  if (day >= 0 && day < 7 && dayText) dayText->text = "Day " + std::to_string(day + 1);
  const char* kind = nullptr;
  const Picture* icon = nullptr;
  // With no timer the icon stays null and the image is left alone, but the reward text is still
  // written.
  DailyRewardTimer* timer = DailyRewardTimer::instance.get();
  switch (_reward) {
    case _Reward::Cash:
      kind = "Cash: ";
      if (timer != nullptr) icon = &timer->cashIcon;
      break;
    case _Reward::Diamond:
      kind = "Diamond: ";
      if (timer != nullptr) icon = &timer->diamondIcon;
      break;
    case _Reward::Special:
      kind = "Special: ";
      if (timer != nullptr) icon = &timer->specialIcon;
      break;
  }
  if (kind == nullptr) return;
  if (rewardText) rewardText->text = kind + std::to_string(rewardValue);
  if (icon != nullptr && rewardIcon) icon->ShowOn(*rewardIcon);
}

}  // namespace stackhive
