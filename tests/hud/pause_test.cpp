// The HUD's pause panel: pause really pauses, and each button clicks, asks for its ad and changes scene
// through the loading screen as the HUD's table says. And the HUD's cash fly-out.
#include <string>

#include "engine/services/local_ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/loading_manager.hpp"
#include "hud/economy_system.hpp"
#include "hud/ui_manager.hpp"
#include "services/ads_manager.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

class PauseTest : public StackTest {
 protected:
  // Taps the named button where it shows; returns the clicks and interstitial requests it caused.
  std::pair<int, int> PressButton(const std::string& name) {
    hive::RectTransform* button = nullptr;
    for (hive::RectTransform* rect : world().FindObjectsOfType<hive::RectTransform>()) {
      if (rect->gameObject().name == name) button = rect;
    }
    if (button == nullptr) {
      ADD_FAILURE() << "no " << name << " on screen";
      return {};
    }
    const int clicks = Plays("Click");
    const int interstitials = AdsManager::instance->interstitialRequests;
    Tap(button->GetScreenRect().center());
    return {Plays("Click") - clicks, AdsManager::instance->interstitialRequests - interstitials};
  }
  std::string Loading() {
    return LoadingManager::instance->LoadingPanel->activeSelf() ? LoadingManager::instance->SceneName : "";
  }
};

TEST_F(PauseTest, EachButtonClicksAndAsksForAnInterstitialExceptPause) {
  const struct {
    const char* button;
    int interstitials;
    const char* loads;
  } steps[] = {
      {"PauseButton", 0, ""},
      {"ResumeButton", 1, ""},
      {"PauseButton", 0, ""},
      {"RestartButton", 1, "PokerGameplay"},
  };
  // Requests are counted whether or not an ad comes; with none to show, no card covers the buttons.
  dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads).settings().fill = false;
  Play();
  for (const auto& step : steps) {
    EXPECT_EQ(PressButton(step.button), std::make_pair(1, step.interstitials)) << step.button;
    EXPECT_EQ(Loading(), step.loads) << step.button;
  }
  // The restart's load goes through the loading screen's ten seconds, into a fresh play scene.
  Advance(10.1);
  Play();
  EXPECT_EQ(PressButton("PauseButton"), std::make_pair(1, 0));
  EXPECT_EQ(PressButton("HomeButton"), std::make_pair(1, 1));
  EXPECT_EQ(Loading(), "MainMenu");
  // Loading runs the clock again, so that the bar fills.
  EXPECT_FLOAT_EQ(hive::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, PausedTheBoardMakesNoMergeStepAndNoStackCanBePicked) {
  Play();
  PressButton("PauseButton");
  EXPECT_FLOAT_EQ(hive::Time::timeScale(), 0.0f);
  Place(0, 0, {R, R});
  Place(0, 1, {R});
  // The press lands on the panel's dimmed board, over the stack, where the picking ray still goes.
  Press(GripOf(*InSlot(1)));
  Advance(3);
  Release(GripOf(*InSlot(1)));
  EXPECT_EQ(Tiles(0, 0), (Kinds{R, R}));
  EXPECT_EQ(Tiles(0, 1), (Kinds{R}));
  EXPECT_FALSE(InSlot(1)->IsPicked);

  PressButton("ResumeButton");
  EXPECT_FLOAT_EQ(hive::Time::timeScale(), 1.0f);
  Settle();
  EXPECT_EQ(Tiles(0, 0).size() + Tiles(0, 1).size(), 3u);
  EXPECT_TRUE(Tiles(0, 0).empty() || Tiles(0, 1).empty());
  Press(GripOf(*InSlot(1)));
  EXPECT_TRUE(InSlot(1)->IsPicked);
}

// Nothing in the game starts the fly-out; started, its pictures jump out, fly home, and it pays 10.
TEST_F(PauseTest, TheCashFlyOutShowsItsPicturesAndPaysTen) {
  Play();
  UiManager& hud = *UiManager::instance;
  ASSERT_FALSE(hud.cashObjects.empty());
  const int cash = EconomySystem::instance->cash;
  hud.StartCoroutine(hud.AnimateCash());
  Frames(1);
  for (const auto& picture : hud.cashObjects) EXPECT_TRUE(picture->activeSelf());
  Advance(0.25);
  EXPECT_EQ(EconomySystem::instance->cash, cash);
  Advance(0.06);
  EXPECT_EQ(EconomySystem::instance->cash, cash + 10);
  Advance(0.7);
  for (const auto& picture : hud.cashObjects) {
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(picture->transform().localPosition, hive::Vector3(0, 0, 0));
  }
  EXPECT_EQ(EconomySystem::instance->cash, cash + 10);
}

}  // namespace
}  // namespace stackhive::test
