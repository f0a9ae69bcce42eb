// The ad layer's hold on the pointer: while a card is up nothing reaches the game, and only a press and
// a release on its working close button close it.
#include "engine/ad_layer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/local_ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/world.hpp"

namespace hive::test {
namespace {

class AdLayerTest : public ::testing::Test {
 protected:
  World world;
  // Owns what the test hands the network.
  const Object caller;

  LocalAdNetwork& network() { return dynamic_cast<LocalAdNetwork&>(*world.services().ads); }
  InputState& input() { return world.input(); }
  // Time advances in steps of 0.05 s. Seconds(0) takes no step, so a case with no wait presses in
  // the same frame in which the card appeared.
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) world.Step(0.05);
  }
  Rect Close() {
    return LayoutAdCard(static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)).close;
  }

  // Loads an ad of the format and puts it on screen; what it earns is counted in `rewards`.
  void ShowCard(AdFormat format) {
    if (format == AdFormat::Rewarded) {
      network().LoadRewardedAd("house-test-rewarded", {},
                               {caller, [this](std::shared_ptr<IRewardedAd> ad, auto) { rewarded = std::move(ad); }});
    } else {
      network().LoadInterstitialAd(
          "house-test-interstitial", {},
          {caller, [this](std::shared_ptr<IInterstitialAd> ad, auto) { interstitial = std::move(ad); }});
    }
    Seconds(1);
    if (rewarded) rewarded->Show({caller, [this](const Reward&) { ++rewards; }});
    if (interstitial) interstitial->Show();
    ASSERT_TRUE(network().onScreen());
  }

  std::shared_ptr<IRewardedAd> rewarded;
  std::shared_ptr<IInterstitialAd> interstitial;
  int rewards = 0;
};

TEST_F(AdLayerTest, OnlyAPressAndAReleaseOnAWorkingCloseButtonCloseTheCardAndTheGameSeesNoneOfIt) {
  const Vector2 body{540, 700};
  struct Case {
    const char* name;
    AdFormat format;
    double wait;  // before the finger comes
    bool pressOnClose, releaseOnClose;
    bool closes;
  };
  // Two cases bracket the interstitial's countdown: a full press and release does nothing after 1
  // s and closes the card after 2.2 s. The rewarded card has no such wait. The slide cases show
  // that press and release must both land on the button.
  const Case cases[] = {
      {"RewardedClosesAtOnceAndEarnsNothing", AdFormat::Rewarded, 0, true, true, true},
      {"InterstitialWhileTheCloseCountsDown", AdFormat::Interstitial, 1, true, true, false},
      {"InterstitialOnceTheCloseWorks", AdFormat::Interstitial, 2.2, true, true, true},
      {"SlidOffTheCloseButton", AdFormat::Rewarded, 0, true, false, false},
      {"SlidOntoTheCloseButton", AdFormat::Rewarded, 0, false, true, false},
      {"TapOnTheCard", AdFormat::Interstitial, 2.2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowCard(c.format);
    Seconds(c.wait);
    const Vector2 before = input().pointerPosition();
    input().PressPointer(c.pressOnClose ? Close().center() : body);
    // The finger leaves the button between press and release even in the cases that close, so only
    // the two end points decide.
    input().MovePointer(body);
    EXPECT_FALSE(input().pointerDown() || input().pointerHeld());
    input().ReleasePointer(c.releaseOnClose ? Close().center() : body);
    EXPECT_FALSE(input().pointerUp());
    EXPECT_EQ(input().pointerPosition(), before) << "the game's pointer stays where it was";
    EXPECT_EQ(network().onScreen().has_value(), !c.closes);
    // Cards that the gesture left open are closed here, and both ads are dropped below, so that
    // the next case starts with an empty screen.
    Seconds(0.2);
    if (network().onScreen()) network().CloseNow();
    Seconds(0.2);
    // The count runs over all cases: closing a rewarded card early must not pay out.
    EXPECT_EQ(rewards, 0);
    rewarded.reset();
    interstitial.reset();
  }
  // With the card gone the pointer is the game's again.
  input().PressPointer(body);
  EXPECT_TRUE(input().pointerDown());
}

// The press came before the card, so the game must still get its release; otherwise it would
// believe the finger is down for good. The position stays at the grip, so the game sees no drag
// made over the card.
TEST_F(AdLayerTest, AHoldTheGameBeganBeforeTheCardEndsWhereTheGameLastSawIt) {
  const Vector2 grip{300, 400};
  input().PressPointer(grip);
  world.Step(0.05);
  ShowCard(AdFormat::Interstitial);
  input().MovePointer({800, 1500});
  EXPECT_EQ(input().pointerPosition(), grip);
  input().ReleasePointer({800, 1500});
  EXPECT_TRUE(input().pointerUp());
  EXPECT_FALSE(input().pointerHeld());
  EXPECT_EQ(input().pointerPosition(), grip);
  EXPECT_TRUE(network().onScreen()) << "the release was not the card's";
}

TEST(AdLayoutTest, BannersStandAtTheirPositionAtTheirSize) {
  // A 540 x 960 screen: half the 1080-wide units.
  struct Case {
    AdSize size;
    AdPosition position;
    Rect rect;
  };
  // Sizes halve on this screen: 154 becomes 77, so a top banner starts at 960 - 77 = 883, with y
  // counted from the bottom. A width of 320 becomes 160, so the right edge puts it at x = 540 -
  // 160 = 380.
  const Case cases[] = {
      {{1080, 154, true}, AdPosition::Top, {0, 883, 540, 77}},
      {{1080, 154, true}, AdPosition::Bottom, {0, 0, 540, 77}},
      {AdSize::MediumRectangle(), AdPosition::TopLeft, {0, 835, 150, 125}},
      {AdSize::MediumRectangle(), AdPosition::BottomRight, {390, 0, 150, 125}},
      {{320, 50, false}, AdPosition::TopRight, {380, 935, 160, 25}},
      {{320, 50, false}, AdPosition::BottomLeft, {0, 0, 160, 25}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BannerRect(c.size, c.position, 540, 960), c.rect) << static_cast<int>(c.position);
  }
  // The card's close button sits in the top right corner, whatever the screen's size.
  for (const auto& [w, h] : {std::pair{1080.0f, 1920.0f}, std::pair{540.0f, 960.0f}, std::pair{600.0f, 960.0f}}) {
    const Rect close = LayoutAdCard(w, h).close;
    // On 1080 x 1920 the button must start right of 864 and above 1689.6 without crossing the
    // screen's edges.
    EXPECT_GT(close.x, w * 0.8f);
    EXPECT_LE(close.x + close.width, w);
    EXPECT_GT(close.y, h * 0.88f);
    EXPECT_LE(close.y + close.height, h);
  }
}

}  // namespace
}  // namespace hive::test
