// The daily rewards: the day buttons' labels, the booking of a claim under its kind's key, the week
// that comes round again, and the one claim per 24 hours of the time of day, whichever way the
// device's clock is set.
#include <cmath>
#include <string>

#include "engine/services/player_prefs.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "menu_rewards_fixture.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/orb_custom_reward_methods.hpp"
#include "meta/orb_daily_reward_button.hpp"
#include "meta/profile_manager.hpp"
#include "persist/pref_keys.hpp"
#include "scenes/build_list.hpp"

namespace stackhive::test {
namespace {

constexpr int kHour = 3600;

class DailyRewardsTest : public MenuRewardsTest {
 protected:
  DailyRewardTimer& Timer() { return *DailyRewardTimer::instance; }
  Orb_DailyRewardButton& Day(int i) { return *Timer().dayButtons[static_cast<size_t>(i)]; }
  const std::string& CashKey() { return Timer().rewardMethods->cashRewardID; }
  const std::string& DiamondKey() { return Timer().rewardMethods->diamondRewardID; }
  bool ScreenShown() { return Named("DailyPanel").activeSelf(); }
  void Hours(double hours) {
    Clock().Move(std::llround(hours * kHour));
    Frames(1);
  }
  std::string TimerText() { return Timer().timerText->text; }
  // How often `clip` has played since the last call.
  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& play : dynamic_cast<hive::RecordingAudio&>(*world().services().audio).TakeNew()) {
      n += play.clip == clip;
    }
    return n;
  }
};

TEST_F(DailyRewardsTest, EachDayButtonShowsItsDayItsKindWithTheAmountAndTheKindsIcon) {
  OpenMenu();
  struct Case {
    _Reward kind;
    int value;
    const char* text;
    const Picture DailyRewardTimer::*icon;
  };
  const Case cases[] = {{_Reward::Cash, 100, "Cash: 100", &DailyRewardTimer::cashIcon},
                        {_Reward::Diamond, 7, "Diamond: 7", &DailyRewardTimer::diamondIcon},
                        {_Reward::Special, 3, "Special: 3", &DailyRewardTimer::specialIcon}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Orb_DailyRewardButton& button = Day(1);
    button._reward = c.kind;
    button.rewardValue = c.value;
    button.UpdateButtonUI();
    EXPECT_EQ(button.rewardText->text, c.text);
    EXPECT_EQ(button.rewardIcon->sprite, (Timer().*c.icon).sprite);
  }
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Day(i).dayText->text, "Day " + std::to_string(i + 1));
  // A day outside the week leaves its label as it was.
  Day(0).rewardDay = static_cast<RewardDay>(9);
  Day(0).UpdateButtonUI();
  EXPECT_EQ(Day(0).dayText->text, "Day 1");
}

TEST_F(DailyRewardsTest, AClaimBooksItsKindsTotalAndCashReachesTheWalletWhileASpecialDayBooksNothing) {
  OpenMenu();
  struct Case {
    _Reward kind;
    int value;
    int cashTotal;
    int diamondTotal;
    int wallet;
  };
  // From no key at all, the first claim stores the value itself.
  const Case cases[] = {{_Reward::Cash, 100, 100, 0, 100},
                        {_Reward::Diamond, 5, 100, 5, 100},
                        {_Reward::Special, 9, 100, 5, 100},
                        {_Reward::Cash, 30, 130, 5, 130}};
  const int wallet = Cash();
  ASSERT_FALSE(hive::PlayerPrefs::HasKey(CashKey()));
  for (const Case& c : cases) {
    SCOPED_TRACE(Timer().currentIndex());
    Orb_DailyRewardButton& button = Day(Timer().currentIndex());
    button._reward = c.kind;
    button.rewardValue = c.value;
    ASSERT_TRUE(Timer().ClaimReady());
    Timer().Claim();
    EXPECT_EQ(ReadPref(CashKey(), 0), c.cashTotal);
    EXPECT_EQ(ReadPref(DiamondKey(), 0), c.diamondTotal);
    EXPECT_EQ(Cash(), wallet + c.wallet);
    EXPECT_FALSE(hive::PlayerPrefs::HasKey(Timer().rewardMethods->specialRewardID));
    Hours(24);
  }
  EXPECT_EQ(Timer().diamondsText->text, "Diamonds: 5");
}

TEST_F(DailyRewardsTest, TheLastDaysClaimBooksItsValueAndTheNextClaimTheFirstDays) {
  OpenMenu();
  for (int i = 0; i < 7; ++i) {
    Day(i)._reward = _Reward::Diamond;
    Day(i).rewardValue = 1 << i;
  }
  int total = 0;
  for (int claim = 0; claim < 9; ++claim) {
    SCOPED_TRACE(claim);
    EXPECT_EQ(Timer().currentIndex(), claim % 7);
    Timer().Claim();
    total += 1 << (claim % 7);
    EXPECT_EQ(ReadPref(DiamondKey(), 0), total);
    Hours(24);
  }
}

TEST_F(DailyRewardsTest, AClaimWaits24HoursThroughARestartAndAClockSetBackNeitherPaysNorLocksOut) {
  OpenMenu();
  EXPECT_TRUE(ScreenShown()) << "a claim is ready, so the menu opens the screen by itself";
  TapOn("DailyClaimButton");
  const int afterOne = ReadPref(CashKey(), 0);
  EXPECT_EQ(afterOne, Day(0).rewardValue);
  EXPECT_EQ(TimerText(), "Next reward in 24:00:00");
  EXPECT_FALSE(Timer().claimButton->interactable);

  Hours(23.5);
  EXPECT_EQ(TimerText(), "Next reward in 00:30:00");
  TapOn("DailyClaimButton");
  TapOn("Day2");
  EXPECT_EQ(ReadPref(CashKey(), 0), afterOne);

  // A restart reads the schedule back, and with no claim ready the screen stays shut.
  LoadMenu();
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Timer().currentIndex(), 1);
  EXPECT_EQ(Timer().SecondsLeft(), 30 * 60);

  // Set back two days: no claim, and a wait of 24 hours from the time the clock now reads.
  Hours(-48);
  EXPECT_FALSE(Timer().ClaimReady());
  EXPECT_EQ(Timer().SecondsLeft(), 24 * kHour);
  Hours(23.9);
  EXPECT_FALSE(Timer().ClaimReady());
  Hours(0.1);
  ASSERT_TRUE(Timer().ClaimReady());
  Timer().ShowDailyScreen();
  TapOn("Day2");
  EXPECT_EQ(Timer().currentIndex(), 2);
  EXPECT_FALSE(Timer().ClaimReady());
}

// Only a day that can be claimed now looks claimable; a claim's cash flies to the wallet as the wheel's
// payout does, every picture ending hidden at its origin.
TEST_F(DailyRewardsTest, OnlyAClaimableDayLooksClaimableAndAClaimFliesItsReward) {
  OpenMenu();
  struct Case {
    int day;
    bool cashFlies;
  };
  // The week opens with two cash days; its third day is diamonds.
  const Case cases[] = {{0, true}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day + 1));
    ASSERT_EQ(Timer().currentIndex(), c.day);
    ASSERT_TRUE(Timer().ClaimReady());
    const hive::Color claimable = Day(c.day).GetComponent<hive::Image>()->color;
    const hive::Color claimOn = Timer().claimButton->GetComponent<hive::Image>()->color;
    Played("Star");
    TapOn("DailyClaimButton");
    EXPECT_EQ(Played("Star"), 1) << "the claim's sound";
    // Locked now: no day, the next one included, wears the claimable look, nor does the claim button.
    for (int i = 0; i < 7; ++i) EXPECT_NE(Day(i).GetComponent<hive::Image>()->color, claimable) << "day " << i + 1;
    EXPECT_NE(Timer().claimButton->GetComponent<hive::Image>()->color, claimOn);
    Advance(0.35);
    int flying = 0;
    for (const auto& picture : Timer().cashObjects) flying += picture->activeSelf();
    EXPECT_EQ(flying > 0, c.cashFlies);
    Advance(0.7);
    for (const auto& picture : Timer().cashObjects) {
      EXPECT_FALSE(picture->activeSelf());
      EXPECT_EQ(picture->transform().localPosition, hive::Vector3(0, 0, 0));
    }
    Hours(24);
    EXPECT_EQ(Day(c.day + 1).GetComponent<hive::Image>()->color, claimable) << "claimable once its time has come";
  }
}

TEST_F(DailyRewardsTest, TheScreenOpensByItselfOnlyWhenNoOtherScreenIsOpen) {
  // A first run: the profile opens, and the daily screen waits for the player's tap.
  values.layouts = {LayoutData{30, "", {}}};
  world().scenes().SetBuildList(BuildList(values));
  world().scenes().LoadNow(world().scenes().IndexOf("MainMenu"));
  Advance(1.2);
  EXPECT_TRUE(Named("ProfilePanel").activeSelf());
  EXPECT_FALSE(ScreenShown());
  EXPECT_TRUE(Timer().ClaimReady());
  world().FindObjectOfType<ProfileManager>()->OnClickCloseBtn();
  TapOn("DailyButton");
  EXPECT_TRUE(ScreenShown());
  TapOn("DailyCloseButton");
  EXPECT_FALSE(ScreenShown());
}

}  // namespace
}  // namespace stackhive::test
