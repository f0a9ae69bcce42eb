/*
 * Drives rewarded videos through the ads facade against the house network, from request to reward,
 * close and next load. A test starts the ads object, advances the clock, asks for a video with two
 * counting callbacks, then checks the counts, the rewarded ad's state and the log. Network
 * settings such as fill and failNextLoad decide how later loads turn out, so they are set before
 * the load they are meant for. The parameterised tests cover the note shown when there is no video
 * and the choice of ad unit.
 */
#include "services/ads_manager.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "services/ads_fixture.hpp"
#include "services/pluvo_rewarded.hpp"

namespace stackhive {
namespace {

using State = PluvoRewarded::State;

class AdsManagerTest : public AdsFixture {
 protected:
  int rewards = 0;
  int unavailable = 0;

  State state() { return AdsManager::instance->pluvoRewarded->state(); }
  void Ask() {
    // The first callback pays the reward, the second reports that no video could be shown. The
    // frame that follows lets the request take effect before a test looks at the counts.
    AdsManager::instance->_ShowRewardedAd({caller, [this] { ++rewards; }}, {caller, [this] { ++unavailable; }});
    Frames(1);
  }
};

TEST_F(AdsManagerTest, ARequestBeforeStartUpHasCompletedDoesNothingEvenWithAnAdLoaded) {
  AdsManager& ads = Start({.adsInitSeconds = 2, .adsLoadSeconds = 0.2f});
  Advance(1);
  ASSERT_EQ(state(), State::Ready);
  EXPECT_FALSE(ads.adsLoaded);
  Ask();
  // Runs from 1 s to 7 s, past the 2 s start-up. Unlike an early banner request, this one is not
  // remembered: neither callback runs and the loaded video stays unused.
  Advance(6);
  EXPECT_EQ(rewards + unavailable, 0);
  EXPECT_EQ(state(), State::Ready);
  EXPECT_TRUE(ads.adsLoaded);
  EXPECT_EQ(Logged("Adapter: HouseAds is initialized."), 1);
}

TEST_F(AdsManagerTest, AWatchedAdPaysOnceAndItsCloseStartsTheNextLoad) {
  Start();
  Advance(1);
  ASSERT_TRUE(AdsManager::instance->adsLoaded);
  ASSERT_EQ(state(), State::Ready);
  Ask();
  EXPECT_EQ(state(), State::Showing);
  // Long enough to earn the reward, which is paid while the video is still up. The count is
  // checked again after the close, which must not pay a second time.
  Advance(5.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(network().onScreen()->rewardEarned);
  ASSERT_TRUE(network().PressClose());
  Frames(1);
  EXPECT_EQ(state(), State::Loading);
  Advance(1);
  EXPECT_EQ(state(), State::Ready);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(unavailable, 0);
  for (const char* line : {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                           "Rewarded ad full screen content closed."}) {
    EXPECT_EQ(Logged(line), 1) << line;
  }
  // One load at start and one after the close.
  EXPECT_EQ(Logged("Loading the rewarded ad."), 2);
  EXPECT_TRUE(LogContains("Rewarded ad loaded with response : house ad"));
  EXPECT_TRUE(LogContains("Rewarded ad paid "));
}

TEST_F(AdsManagerTest, LeavingEarlyOrAFailureToOpenPaysNothingAndLoadsAgain) {
  Start();
  Advance(1);
  // Both passes share one ads object, so the second relies on the first having ended with a video
  // ready.
  for (bool failToOpen : {false, true}) {
    SCOPED_TRACE(failToOpen ? "FailToOpen" : "LeftEarly");
    network().settings().failNextShow = failToOpen;
    Ask();
    if (!failToOpen) {
      // 2 s is less than the reward needs. A video that fails to open has nothing to close, so
      // that pass skips this step.
      Advance(2);
      EXPECT_TRUE(network().CloseNow());
    }
    Frames(1);
    EXPECT_EQ(state(), State::Loading);
    Advance(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(state(), State::Ready);
  }
  EXPECT_TRUE(LogContains("Rewarded ad failed to open full screen content with error : "));
}

TEST_F(AdsManagerTest, ARequestWhileLoadingRunsTheFailCallbackAndStartsASecondLoad) {
  Start({.adsLoadSeconds = 1});
  Advance(0.5);
  ASSERT_TRUE(AdsManager::instance->adsLoaded);
  ASSERT_EQ(state(), State::Loading);
  Ask();
  EXPECT_EQ(unavailable, 1);
  EXPECT_EQ(Logged("Loading the rewarded ad."), 2);
  EXPECT_FALSE(network().onScreen());
  // The loads began at about 0 and 0.5 s and take 1 s each, so both are in by 2 s.
  Advance(1.5);
  EXPECT_EQ(state(), State::Ready);
  // The network numbers its responses across every format: the held one is the later of the two.
  std::vector<std::string> loaded;
  const std::string prefix = "Rewarded ad loaded with response : ";
  for (const hive::LogEntry& e : world().log().entries()) {
    if (e.text.starts_with(prefix)) loaded.push_back(e.text.substr(prefix.size()));
  }
  ASSERT_EQ(loaded.size(), 2u);
  // The later response replaces the earlier one.
  EXPECT_EQ(AdsManager::instance->pluvoRewarded->rewardedAd->GetResponseInfo(), loaded[1]);
}

TEST_F(AdsManagerTest, AFailedFirstLoadIsRetriedByTheNextRequest) {
  network().settings().failNextLoad = true;
  Start();
  Advance(1);
  EXPECT_EQ(state(), State::Empty);
  EXPECT_TRUE(LogContains("Rewarded ad failed to load an ad with error : "));
  Ask();
  EXPECT_EQ(unavailable, 1);
  // The request starts a load at once and does not wait for the failed load's own retry. It still
  // runs the fail callback, so the player has to ask again once the video is in.
  EXPECT_EQ(state(), State::Loading);
  Advance(1);
  Ask();
  EXPECT_TRUE(network().onScreen());
}

TEST_F(AdsManagerTest, AFailedLoadTriesAgainByItselfAfterWaitsThatDoubleUpToAMinute) {
  network().settings().fill = false;
  Start({.adsLoadSeconds = 0});
  auto loads = [this] { return Logged("Loading the rewarded ad."); };
  // Real seconds from now to the next load, frame by frame.
  auto untilNextLoad = [&] {
    // Counts log lines, so a load is noticed in the frame it starts. The 100 s limit is above the
    // longest wait of 60 s: if no retry came, the result would fail the check instead of the loop
    // hanging.
    const int before = loads();
    const double from = world().clock().realtimeSinceStartup;
    while (loads() == before && world().clock().realtimeSinceStartup - from < 100) Frames(1);
    return world().clock().realtimeSinceStartup - from;
  };
  // Runs to the first load and drops the time it took; the waits are measured from there.
  untilNextLoad();
  // Each wait doubles until 32 s; the next would be 64 s and is held at 60 s.
  for (const double wait : {2, 4, 8, 16, 32, 60, 60}) {
    // The failure arrives a frame after its load.
    EXPECT_NEAR(untilNextLoad(), wait, 0.05);
  }
  // The network fills again: the next try finds a video, and a later failure waits 2 s again.
  network().settings().fill = true;
  untilNextLoad();
  Frames(2);
  ASSERT_EQ(state(), State::Ready);
  network().settings().failNextLoad = true;
  Ask();
  network().CloseNow();
  // The video closed early above leads to a new load, which fails. The wait measured next is 2 s
  // and not 60 s, because the success in between reset the doubling.
  untilNextLoad();
  EXPECT_NEAR(untilNextLoad(), 2, 0.05);
  Frames(2);
  EXPECT_EQ(state(), State::Ready);
  EXPECT_EQ(rewards, 0);
}

struct NoVideoCase {
  const char* name;
  AdsValues values;
  bool fill;
  // Where the first request is made, in seconds after the ads object starts.
  double asked;
  bool videoShows;
  // gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
  // bytes.
  friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

class NoVideoTest : public AdsManagerTest, public ::testing::WithParamInterface<NoVideoCase> {
 protected:
  bool NoteShown() {
    const hive::GameObject& note = *AdsManager::instance->noVideoNote;
    const auto* text = note.GetComponentInChildren<hive::Text>();
    // The note must be visible and carry the right wording; either one alone does not count.
    return note.activeInHierarchy() && text != nullptr && text->text == "No video available right now";
  }
};

TEST_P(NoVideoTest, ARequestThatFindsNoVideoSaysSoForTwoSecondsAndPaysNothing) {
  const NoVideoCase& c = GetParam();
  network().settings().fill = c.fill;
  Start(c.values);
  Advance(c.asked);
  Ask();
  EXPECT_EQ(network().onScreen().has_value(), c.videoShows);
  EXPECT_EQ(NoteShown(), !c.videoShows);
  if (c.videoShows) return;
  // Asked again, it says so for 2 s from then.
  Advance(1);
  Ask();
  // 1.9 s after the second request is about 2.9 s after the first, so the note is still up only
  // because asking again restarted its two seconds. The next 0.15 s takes it past 2 s.
  Advance(1.9);
  EXPECT_TRUE(NoteShown());
  Advance(0.15);
  EXPECT_FALSE(NoteShown());
  EXPECT_EQ(rewards, 0);
}

// In BeforeStartUp the note appears although neither callback runs that early.
INSTANTIATE_TEST_SUITE_P(Requests, NoVideoTest,
                         ::testing::Values(NoVideoCase{"VideoReady", {}, true, 1, true},
                                           NoVideoCase{"NoFill", {}, false, 1, false},
                                           NoVideoCase{"LoadStillUnderWay", {.adsLoadSeconds = 3}, true, 1, false},
                                           NoVideoCase{"BeforeStartUp", {.adsInitSeconds = 5}, true, 1, false}),
                         hive::test::PrintedName());

class AdsModeTest : public AdsManagerTest, public ::testing::WithParamInterface<AdsType> {};

TEST_P(AdsModeTest, TestModeLoadsFromTheTestUnitAndLiveModeFromTheConfiguredOne) {
  const bool test = GetParam() == AdsType::TestAds;
  Start({.adsType = GetParam()});
  Advance(1);
  Ask();
  ASSERT_TRUE(network().onScreen());
  // Start sets the live unit in both modes, so test mode has to pass over a configured unit, not
  // merely fill in a missing one.
  EXPECT_EQ(network().onScreen()->unitId, test ? "house-test-rewarded" : "stackhive-live-rewarded");
  EXPECT_EQ(network().onScreen()->testAd, test);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsModeTest, ::testing::Values(AdsType::TestAds, AdsType::LiveAds),
                         hive::test::PrintedName());

}  // namespace
}  // namespace stackhive
