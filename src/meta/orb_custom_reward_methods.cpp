/*
 * Adds the current day's amount to a running total in the preferences, and hands cash to the
 * economy too.
 */
#include "meta/orb_custom_reward_methods.hpp"

#include "hud/economy_system.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/orb_daily_reward_button.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

namespace {

int CurrentValue() {
  const Orb_DailyRewardButton* button =
      DailyRewardTimer::instance ? DailyRewardTimer::instance->CurrentButton() : nullptr;
  // With no timer or no current button the amount is 0, so the totals stay as they are.
  return button != nullptr ? button->rewardValue : 0;
}

}  // namespace

void Orb_CustomRewardMethods::GiveCashReward() {
  const int value = CurrentValue();
  AddToPref(cashRewardID, value);
  if (EconomySystem::instance) EconomySystem::instance->AddCash(value);
}

void Orb_CustomRewardMethods::GiveDiamondReward() { AddToPref(diamondRewardID, CurrentValue()); }

}  // namespace stackhive
