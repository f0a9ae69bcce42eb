// The spin wheel: a watched ad pays for each spin, the wheel turns to its fixed stops, the pegs that
// knock the needle set the prize, and the cash pictures fly to the wallet as the prize is paid.
#include "meta/spin_wheel.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/services/recording_audio.hpp"
#include "engine/ui/text.hpp"
#include "menu_rewards_fixture.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/main_menu_manager.hpp"
#include "services/ads_manager.hpp"

namespace stackhive::test {
namespace {

class SpinWheelTest : public MenuRewardsTest {
 protected:
  void OpenWheel() {
    OpenMenu();
    if (DailyRewardTimer::instance) DailyRewardTimer::instance->HideDailyScreen();
    MainMenuManager::instance->OnClickSpin();
    Frames(1);
  }
  SpinWheel& Wheel() { return *world().FindObjectOfType<SpinWheel>(true); }
  float WheelZ() { return Wheel().spinWheel->transform().localEulerAngles().z; }
  // Lets the ad's spin run out, following the wheel frame by frame: how far it turned, clockwise.
  float TurnOfOneSpin() {
    float turned = 0;
    float last = WheelZ();
    Frames(1);
    while (Wheel().spinning()) {
      const float now = WheelZ();
      turned += hive::Mathf::DeltaAngle(last, now);
      last = now;
      Frames(1);
    }
    return -(turned + hive::Mathf::DeltaAngle(last, WheelZ()));
  }
  // The prize written on the segment that stands highest on screen, under the needle.
  std::string PrizeUnderNeedle() {
    const hive::Text* top = nullptr;
    float highest = -std::numeric_limits<float>::infinity();
    for (hive::Text* label : Wheel().spinWheel->GetComponentsInChildren<hive::Text>(true)) {
      const float y = label->transform().position().y;
      if (y > highest) {
        highest = y;
        top = label;
      }
    }
    return top != nullptr ? top->text : "";
  }
  int Knocks() {
    int n = 0;
    for (const auto& play : dynamic_cast<hive::RecordingAudio&>(*world().services().audio).TakeNew()) {
      n += play.clip == "Knock";
    }
    return n;
  }
  int Requests() { return AdsManager::instance->rewardedRequests; }
};

TEST_F(SpinWheelTest, WithoutAnAdTheButtonAndTheSpaceKeyTurnNothingAndPayNothing) {
  Network().settings().fill = false;
  OpenWheel();
  const int cash = Cash();
  TapOn("SpinWheelButton");
  world().input().PressKey(hive::KeyCode::Space);
  Frames(1);
  world().input().ReleaseKey(hive::KeyCode::Space);
  Advance(3);
  EXPECT_FALSE(Network().onScreen());
  EXPECT_EQ(WheelZ(), 0);
  EXPECT_EQ(Cash(), cash);
  EXPECT_FALSE(LogContains("coins:"));
}

TEST_F(SpinWheelTest, EachSpinTurnsToTheNextStopAndPaysThePrizeThatStopsUnderTheNeedle) {
  OpenWheel();
  // The first spin turns 90 degrees, the next seven a full turn more than the 45 between stops, and
  // from the ninth on two full turns more.
  const float turns[] = {90, 405, 405, 405, 405, 405, 405, 405, 765, 765};
  int paid = Cash();
  for (size_t spin = 0; spin < std::size(turns); ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin + 1));
    Knocks();
    Wheel().Rotate();
    EXPECT_NEAR(TurnOfOneSpin(), turns[spin], 0.01f);
    const float stop = 90 + 45 * static_cast<float>(spin);
    EXPECT_NEAR(Wheel().Angle(), hive::Mathf::Repeat(-stop, 360), 0.01f);
    EXPECT_EQ(Wheel().currentRotationAmount, stop + 45);
    EXPECT_GE(Knocks(), 1) << "the pegs that passed the needle knocked";
    EXPECT_EQ(std::to_string(Wheel().coins), PrizeUnderNeedle());
    Advance(1.2);
    paid += Wheel().coins;
    EXPECT_EQ(Cash(), paid);
    EXPECT_TRUE(LogContains("coins:" + std::to_string(Wheel().coins)));
  }
}

TEST_F(SpinWheelTest, TheWatchedAdSpinsOnceItsCardIsGoneAndPaysWhileThePicturesStillFlyEachEndingHiddenAtItsOrigin) {
  OpenWheel();
  const int cash = Cash();
  TapOn("SpinWheelButton");
  ASSERT_TRUE(Network().onScreen());
  // The reward is earned while the card is still up; the wheel waits for it to go.
  Advance(Network().settings().rewardedSeconds + 0.5);
  ASSERT_TRUE(Network().onScreen());
  EXPECT_FALSE(Wheel().spinning());
  ASSERT_TRUE(Network().PressClose());
  Frames(2);
  ASSERT_TRUE(Wheel().spinning());
  while (Wheel().spinning()) Frames(1);
  Advance(0.25);
  EXPECT_EQ(Cash(), cash);
  Advance(0.1);
  EXPECT_EQ(Cash(), cash + Wheel().coins);
  int flying = 0;
  for (const auto& picture : Wheel().cashObjects) flying += picture->activeSelf();
  EXPECT_GT(flying, 0);
  Advance(0.7);
  for (const auto& picture : Wheel().cashObjects) {
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(picture->transform().localPosition, hive::Vector3(0, 0, 0));
  }
  EXPECT_EQ(Cash(), cash + Wheel().coins);
  EXPECT_EQ(SaveData::Instance().cash, Cash());
}

TEST_F(SpinWheelTest, ASpinAskedForDuringASpinOrItsPayoutIsIgnoredAndOneRewardPaysOnce) {
  OpenWheel();
  Wheel().Rotate();
  Frames(10);
  const int requests = Requests();
  TapOn("SpinWheelButton");
  world().input().PressKey(hive::KeyCode::Space);
  Frames(1);
  world().input().ReleaseKey(hive::KeyCode::Space);
  EXPECT_EQ(Requests(), requests);
  while (Wheel().spinning()) Frames(1);
  Frames(3);
  TapOn("SpinWheelButton");
  EXPECT_EQ(Requests(), requests) << "nor while it pays out";
  const int cash = Cash();
  Advance(values.duration + 1);
  EXPECT_EQ(Cash(), cash + Wheel().coins);
  EXPECT_EQ(Wheel().currentRotationAmount, 135);
  // Once it has paid, the button asks for the next ad.
  TapOn("SpinWheelButton");
  EXPECT_EQ(Requests(), requests + 1);
}

// A spin lasts long enough to be watched, and slows towards its stop: the first half of its time turns the
// wheel most of the way.
TEST_F(SpinWheelTest, ASpinTurnsForAtLeastThreeSecondsAndSlowsToItsStop) {
  OpenWheel();
  Wheel().Rotate();
  Frames(1);
  const float began = hive::Time::time();
  float halfway = 0;
  while (Wheel().spinning()) {
    if (hive::Time::time() - began < Wheel().duration * 0.5f) halfway = hive::Mathf::Repeat(-Wheel().Angle(), 360);
    Frames(1);
  }
  EXPECT_GE(hive::Time::time() - began, 3.0);
  EXPECT_GT(halfway, 0.7f * 90) << "turned " << halfway << " of 90 degrees by half time";
  EXPECT_NEAR(Wheel().Angle(), 270, 0.01f);
}

TEST_F(SpinWheelTest, ASpinThatTouchesNoPegPaysThePrizeAlreadyThere) {
  // Ten degrees leave both pegs beside the needle where they are.
  values.initialRotationAmount = 10;
  OpenWheel();
  Wheel().coins = 77;
  const int cash = Cash();
  Wheel().Rotate();
  Advance(values.duration + 1.5);
  EXPECT_EQ(Knocks(), 0);
  EXPECT_EQ(Cash(), cash + 77);
}

TEST_F(SpinWheelTest, ClosingTheScreenMidSpinStillPaysTheSpin) {
  OpenWheel();
  Wheel().Rotate();
  Frames(10);
  TapOn("SpinCloseButton");
  const int cash = Cash();
  Advance(values.duration + 1);
  EXPECT_EQ(Cash(), cash + Wheel().coins);
  EXPECT_EQ(Wheel().currentRotationAmount, 135);
}

}  // namespace
}  // namespace stackhive::test
