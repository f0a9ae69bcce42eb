/*
 * Drives rewarded ads through the ads manager against the local ad network and checks the
 * callbacks, the state and the log. A request made in the Ready state opens the ad; one made while
 * nothing is loaded runs the fail callback and starts a load. Closing an ad, or failing to open
 * it, leads back to Loading and then to Ready. Tests have to let start-up complete before asking,
 * because earlier requests are dropped.
 */
#include "services/ads_manager.hpp"

#include <string>

#include "services/ads_fixture.hpp"
#include "services/pluvo_rewarded.hpp"

namespace stackhive {
namespace {

using State = PluvoRewarded::State;

class AdsManagerTest : public AdsFixture {
 protected:
  // Counts runs of the reward callback, so that a second payment for one ad would show.
  int rewards = 0;
  int unavailable = 0;

  State state() { return AdsManager::instance->pluvoRewarded->state(); }
  // The frame after the request lets its outcome reach the state and the counters before a test
  // reads them.
  void Ask() {
    AdsManager::instance->_ShowRewardedAd([this] { ++rewards; }, [this] { ++unavailable; });
    Frames(1);
  }
};

TEST_F(AdsManagerTest, ARequestBeforeStartUpHasCompletedDoesNothingEvenWithAnAdLoaded) {
  AdsManager& ads = Start({.adsInitSeconds = 2, .adsLoadSeconds = 0.2f});
  // At 1 s the 0.2 second load is done but the 2 second start-up is not.
  Advance(1);
  ASSERT_EQ(state(), State::Ready);
  EXPECT_FALSE(ads.adsLoaded);
  Ask();
  // Runs well past the end of start-up. Counters at zero and a state still Ready show that the
  // early request was dropped, not held back until later.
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
  Advance(5.2);
  // The reward is paid while the ad is still on screen; the same count after the close shows that
  // closing does not pay again.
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
  // One load from start-up and one from the close.
  EXPECT_EQ(Logged("Loading the rewarded ad."), 2);
  EXPECT_TRUE(LogContains("Rewarded ad loaded with response : house ad"));
  EXPECT_TRUE(LogContains("Rewarded ad paid "));
}

TEST_F(AdsManagerTest, LeavingEarlyOrAFailureToOpenPaysNothingAndLoadsAgain) {
  Start();
  Advance(1);
  for (bool failToOpen : {false, true}) {
    SCOPED_TRACE(failToOpen ? "FailToOpen" : "LeftEarly");
    network().settings().failNextShow = failToOpen;
    Ask();
    if (!failToOpen) {
      Advance(2);
      EXPECT_TRUE(network().CloseNow());
    }
    Frames(1);
    EXPECT_EQ(state(), State::Loading);
    // Covers both the new load and the time a full viewing would take, so a late reward would be
    // caught here.
    Advance(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(state(), State::Ready);
  }
  EXPECT_TRUE(LogContains("Rewarded ad failed to open full screen content with error : "));
}

// The first load runs from 0 to 1 s and the request at 0.5 s starts another that ends at 1.5 s. By
// 2 s both have arrived, and the manager must hold the later ad.
TEST_F(AdsManagerTest, ARequestWhileLoadingRunsTheFailCallbackAndStartsASecondLoad) {
  Start({.adsLoadSeconds = 1});
  Advance(0.5);
  ASSERT_TRUE(AdsManager::instance->adsLoaded);
  ASSERT_EQ(state(), State::Loading);
  Ask();
  EXPECT_EQ(unavailable, 1);
  EXPECT_EQ(Logged("Loading the rewarded ad."), 2);
  EXPECT_FALSE(network().onScreen());
  Advance(1.5);
  EXPECT_EQ(state(), State::Ready);
  // The network numbers its responses across every format: the held one is the later of the two.
  std::vector<std::string> loaded;
  const std::string prefix = "Rewarded ad loaded with response : ";
  for (const hive::LogEntry& e : world().log().entries()) {
    if (e.text.starts_with(prefix)) loaded.push_back(e.text.substr(prefix.size()));
  }
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(AdsManager::instance->pluvoRewarded->rewardedAd->GetResponseInfo(), loaded[1]);
}

TEST_F(AdsManagerTest, AFailedFirstLoadIsRetriedByTheNextRequest) {
  // Set before Start so that the very first rewarded load takes the failure, which the Empty state
  // below confirms.
  network().settings().failNextLoad = true;
  Start();
  Advance(1);
  EXPECT_EQ(state(), State::Empty);
  EXPECT_TRUE(LogContains("Rewarded ad failed to load an ad with error : "));
  Ask();
  EXPECT_EQ(unavailable, 1);
  EXPECT_EQ(state(), State::Loading);
  Advance(1);
  // The previous request only started a load; this one finds the ad ready and opens it.
  Ask();
  EXPECT_TRUE(network().onScreen());
}

class AdsModeTest : public AdsManagerTest, public ::testing::WithParamInterface<AdsType> {};

// The live unit is the one the fixture's Start writes into the values, so test mode must ignore a
// configured unit.
TEST_P(AdsModeTest, TestModeLoadsFromTheTestUnitAndLiveModeFromTheConfiguredOne) {
  const bool test = GetParam() == AdsType::TestAds;
  Start({.adsType = GetParam()});
  Advance(1);
  Ask();
  ASSERT_TRUE(network().onScreen());
  EXPECT_EQ(network().onScreen()->unitId, test ? "house-test-rewarded" : "stackhive-live-rewarded");
  EXPECT_EQ(network().onScreen()->testAd, test);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsModeTest, ::testing::Values(AdsType::TestAds, AdsType::LiveAds),
                         [](const ::testing::TestParamInfo<AdsType>& p) {
                           return p.param == AdsType::TestAds ? "TestAds" : "LiveAds";
                         });

}  // namespace
}  // namespace stackhive
