// The rating prompt, opened from the settings screen: fewer than four stars close it and mark
// "RateUsPanel", four or more open the store page; each confirm counts once.
#include "meta/rate_us_screen.hpp"

#include <string>
#include <vector>

#include "engine/services/recording_app_settings.hpp"
#include "menu_rewards_fixture.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/main_menu_manager.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive::test {
namespace {

// Runs over the menu fixture; a test opens the menu once and then reopens the same prompt, so
// whatever an earlier showing left behind would be seen.
class RateUsTest : public MenuRewardsTest {
 protected:
  void OpenPrompt() {
    if (!RateUsScreen::instance) {
      OpenMenu();
      DailyRewardTimer::instance->HideDailyScreen();
    }
    Screen().ShowRateUs();
    Frames(1);
  }
  RateUsScreen& Screen() { return *RateUsScreen::instance; }
  bool Open() { return Screen().rateUsPanel->activeSelf(); }
  // Links hands over only the addresses opened since its last call, so calling it also empties the
  // record.
  std::vector<std::string> Links() {
    return dynamic_cast<hive::RecordingAppSettings&>(*world().services().app).TakeNewUrls();
  }
};

TEST_F(RateUsTest, TheOkayButtonDoesWhatTheLastStarTappedAsksAndCountsOnce) {
  struct Case {
    std::vector<int> taps;  // star indices, the last one counting
    bool opensStore;
  };
  // Star indices start at 0, so {4, 0, 2} ends on three stars and closes, while {0, 1, 4, 3} ends
  // on four and opens the store.
  const Case cases[] = {{{2}, false}, {{3}, true}, {{4, 0, 2}, false}, {{0, 1, 4, 3}, true}, {{0}, false}};
  int counted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.back());
    // A low rating leaves 1 here, which would fail the next store case, where 0 is expected.
    WritePref(PrefKeys::RateUsPanel, 0);
    OpenPrompt();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen().StarsShown(), 0);
    EXPECT_FALSE(Named("RateOkayButton").activeSelf()) << "no rating yet, nothing to confirm";
    for (int star : c.taps) TapOn("Star" + std::to_string(star));
    EXPECT_EQ(Screen().StarsShown(), c.taps.back() + 1);
    EXPECT_EQ(Screen().rateStars, c.taps.back());
    // Empties the record, so that the check below sees only what this confirm opened.
    Links();
    TapOn("RateOkayButton");
    // Counted at once; the prompt thanks the player, then closes.
    EXPECT_TRUE(Screen().thanking());
    EXPECT_FALSE(Named("RateOkayButton").activeInHierarchy());
    EXPECT_FALSE(Named("Star0").activeInHierarchy());
    // Stops 0.1 seconds short of the closing time; the next 0.2 carry the clock past it.
    Advance(Screen().thanksSeconds - 0.1);
    EXPECT_TRUE(Open());
    Advance(0.2);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Screen().thanking());
    // The counter is not reset between cases, so it runs from 1 to 5.
    EXPECT_EQ(ReadPref(PrefKeys::RatingCounter), ++counted);
    EXPECT_EQ(ReadPref(PrefKeys::RateUsPanel), c.opensStore ? 0 : 1);
    EXPECT_EQ(Links(), c.opensStore ? std::vector<std::string>{values.storeLink} : std::vector<std::string>{});
  }
}

TEST_F(RateUsTest, ClosingWithoutARatingCountsNothingAndAStarBeyondTheFifthIsIgnored) {
  OpenPrompt();
  // 5 and -1 lie just outside the valid indices 0 to 4.
  Screen().RateStar(5);
  Screen().RateStar(-1);
  EXPECT_EQ(Screen().StarsShown(), 0);
  TapOn("Star1");
  TapOn("RateCloseButton");
  EXPECT_FALSE(Open());
  // The key must be absent altogether; a stored 0 would fail too.
  EXPECT_FALSE(HasPref(PrefKeys::RatingCounter));
  OpenPrompt();
  EXPECT_EQ(Screen().StarsShown(), 0);
}

}  // namespace
}  // namespace stackhive::test
