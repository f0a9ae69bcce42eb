/*
 * Checks the local ad network against a clock that the tests move themselves: requests are made at
 * once, and their answers arrive as the clock is stepped through DeliverPending. The fixture holds
 * the network, the clock and one list of reported events, so a test can compare both what was
 * reported and in which order. A typical test loads an ad, attaches the listeners, shows it, moves
 * the clock and then ends it. Listeners have to be attached before the show, or its first events
 * would be missed.
 */
#include "engine/services/local_ad_network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hive::test {
namespace {

// Drives the house network by hand, as a host would once a frame, and writes down what it reports.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // Owns what the test hands the network.
  const Object caller;
  // Declared after `caller`, so it is destroyed first and the owner of its callbacks outlives it.
  LocalAdNetwork network;
  double now = 0;
  std::vector<std::string> seen;

  // Steps by 0.1 and then delivers at exactly `t`. From 0 to 0.25 the network sees 0, 0.1, 0.2 and
  // 0.25; the loop leaves the clock at 0.3 and the assignment brings it back. `t` must not lie
  // before `now`, or the clock would run backwards.
  void Until(double t) {
    for (; now < t; now += 0.1) network.DeliverPending(now);
    now = t;
    network.DeliverPending(now);
  }

  void Listen(FullScreenAdEvents& ad) {
    ad.OnAdPaid = {caller, [this](const AdValue& v) { seen.push_back("paid " + v.currencyCode); }};
    ad.OnAdImpressionRecorded = {caller, [this] { seen.emplace_back("impression"); }};
    ad.OnAdFullScreenContentOpened = {caller, [this] { seen.emplace_back("opened"); }};
    ad.OnAdFullScreenContentClosed = {caller, [this] { seen.emplace_back("closed"); }};
    ad.OnAdFullScreenContentFailed = {caller, [this](const AdError&) { seen.emplace_back("failed"); }};
  }

  // Returns null when the load fails. The callback writes to locals by reference, so the load has
  // to answer before the return: the clock stops 0.05 seconds short of the latency, then goes 0.05
  // past it.
  std::shared_ptr<IRewardedAd> LoadRewarded(const std::string& unit, std::optional<AdError>* error = nullptr) {
    std::shared_ptr<IRewardedAd> loaded;
    bool done = false;
    network.LoadRewardedAd(unit, AdRequest{},
                           {caller, [&loaded, &done, error](std::shared_ptr<IRewardedAd> ad, std::optional<AdError> e) {
                              loaded = std::move(ad);
                              done = true;
                              // Assigned on success too, which clears an error left by an earlier
                              // load.
                              if (error != nullptr) *error = std::move(e);
                            }});
    Until(now + network.settings().loadSeconds - 0.05);
    EXPECT_FALSE(done) << "a load answers after its latency, not before";
    Until(now + 0.1);
    EXPECT_TRUE(done);
    return loaded;
  }
};

TEST_F(LocalAdNetworkTest, StartUpAnswersAfterItsLatencyUnlessItThrows) {
  std::optional<AdapterStatusMap> statuses;
  network.SetRaiseAdEventsOnMainThread(true);
  network.Initialize({caller, [&](const AdapterStatusMap& m) { statuses = m; }});
  Until(0.2);
  EXPECT_FALSE(statuses);
  EXPECT_FALSE(network.initialized());
  Until(0.4);
  ASSERT_TRUE(statuses);
  EXPECT_FALSE(statuses->empty());
  EXPECT_TRUE(network.initialized());
  EXPECT_TRUE(network.raisesEventsOnMainThread());

  // A network of its own, so the forced failure leaves the fixture's one alone.
  LocalAdNetwork broken(LocalAdSettings{.failInitialize = true});
  EXPECT_THROW(broken.Initialize(nullptr), std::runtime_error);
}

TEST_F(LocalAdNetworkTest, TheRewardIsEarnedOnlyByWatchingToTheEndAndOnlyOnce) {
  struct Case {
    const char* name;
    double watch;
    bool finish;  // played to its end by a tester instead of a press on close
    int rewards;
  };
  // The countdown is 5 seconds: 4.8 falls just short of the reward and 5.2 just past it, while
  // Finish earns it after only 0.5.
  const Case cases[] = {{"LeftEarly", 4.8, false, 0}, {"WatchedThenClosed", 5.2, false, 1}, {"Finished", 0.5, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    std::shared_ptr<IRewardedAd> ad = LoadRewarded("house-test-rewarded");
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    Listen(*ad);
    int rewards = 0;
    ad->Show({caller, [&](const Reward&) { ++rewards; }});
    EXPECT_FALSE(ad->CanShowAd());
    ASSERT_TRUE(network.onScreen());
    EXPECT_EQ(network.onScreen()->format, AdFormat::Rewarded);
    EXPECT_TRUE(network.onScreen()->closeActive);  // a rewarded card can always be left
    EXPECT_TRUE(network.onScreen()->testAd);
    EXPECT_EQ(network.onScreen()->duration, 5) << "the countdown's length, for the window's bar";
    // The cases share one network and a running clock, so watching is measured from here and not
    // from zero.
    const double start = now;
    Until(start + c.watch);
    if (!c.finish) {
      // After 4.8 seconds 0.2 remain; after 5.2 the value stops at zero. The tolerance is just
      // over one step of Until.
      EXPECT_NEAR(network.onScreen()->remaining, std::max(0.0, 5 - c.watch), 0.11);
    }
    EXPECT_TRUE(c.finish ? network.Finish() : network.PressClose());
    EXPECT_FALSE(network.onScreen());
    // Ten more seconds would bring out a second reward or a late event.
    Until(now + 10);
    EXPECT_EQ(rewards, c.rewards);
    std::vector<std::string> expected = {"opened", "impression"};
    if (c.rewards > 0) expected.emplace_back("paid USD");
    expected.emplace_back("closed");
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(LocalAdNetworkTest, EmptyOrFailingLoadsAndShowsSayWhy) {
  std::optional<AdError> error;
  network.settings().fill = false;
  EXPECT_FALSE(LoadRewarded("u", &error));
  ASSERT_TRUE(error);
  EXPECT_NE(error->ToString().find("No fill."), std::string::npos);

  network.settings().fill = true;
  network.settings().failNextLoad = true;
  EXPECT_FALSE(LoadRewarded("u", &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(LoadRewarded("u", &error)) << "a forced failure is for the next load only";
  EXPECT_FALSE(error);

  std::shared_ptr<IRewardedAd> ad = LoadRewarded("u");
  Listen(*ad);
  network.settings().failNextShow = true;
  int rewards = 0;
  ad->Show({caller, [&](const Reward&) { ++rewards; }});
  EXPECT_FALSE(network.onScreen());
  // Longer than the 5 second countdown, so a reward wrongly started by the failed show would have
  // come by now.
  Until(now + 6);
  EXPECT_EQ(seen, std::vector<std::string>{"failed"});
  EXPECT_EQ(rewards, 0);
}

TEST_F(LocalAdNetworkTest, InterstitialsAreClosedOnlyOnceTheirCloseButtonIsActive) {
  std::shared_ptr<IInterstitialAd> ad;
  network.LoadInterstitialAd(
      "live-interstitial", AdRequest{},
      {caller, [&](std::shared_ptr<IInterstitialAd> a, const std::optional<AdError>&) { ad = a; }});
  Until(1);
  ASSERT_TRUE(ad);
  Listen(*ad);
  ad->Show();
  ASSERT_TRUE(network.onScreen());
  EXPECT_FALSE(network.onScreen()->testAd);
  // The button is still inactive 1.5 seconds into the show and active at 2.1, so the test leaves
  // the exact delay open between the two.
  Until(now + 1.5);
  EXPECT_FALSE(network.onScreen()->closeActive);
  EXPECT_FALSE(network.PressClose());
  Until(now + 0.6);
  EXPECT_TRUE(network.onScreen()->closeActive);
  EXPECT_TRUE(network.PressClose());
  Until(now + 0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(LocalAdNetworkTest, BannersTakeTheirSizeAndPositionAndReportTheirLoad) {
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(), (AdSize{1080, 154, true}));
  EXPECT_EQ(AdSize::MediumRectangle(), (AdSize{300, 250, false}));
  std::shared_ptr<IBannerView> banner =
      network.CreateBannerView("house-test-banner", AdSize::MediumRectangle(), AdPosition::TopLeft);
  int loaded = 0;
  banner->OnBannerAdLoaded = {caller, [&] { ++loaded; }};
  banner->LoadAd(AdRequest{});
  // Shown before the load has answered; a second later the banner must be both loaded and shown.
  banner->Show();
  Until(1);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(network.banners().size(), 1u);
  // A copy, because Destroy below empties the list it came from.
  const BannerOnScreen shown = network.banners()[0];
  EXPECT_TRUE(shown.loaded && shown.shown && shown.testAd);
  EXPECT_EQ(shown.position, AdPosition::TopLeft);
  banner->Destroy();
  EXPECT_TRUE(network.banners().empty());
}

}  // namespace
}  // namespace hive::test
