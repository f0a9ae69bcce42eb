// How play feels beyond its rules: the sounds of a level's end, the pop of a blast, the combo callout and
// what hammer mode looks like.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/hammer_mode_show.hpp"
#include "hud/score_popups.hpp"
#include "hud/ui_manager.hpp"
#include "meta/sound_manager.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"
#include "stacks/stack_fixture.hpp"

namespace stackhive::test {
namespace {

class PlayFeelTest : public StackTest {
 protected:
  void SetUp() override {
    StackTest::SetUp();
    // Three of a kind blast.
    values.BlastObjectiveAmount = 2;
  }
  ScorePopups& popups() { return *ScorePopups::instance; }
  HammerModeShow& hammerShow() { return *world().FindObjectOfType<HammerModeShow>(); }
  UiManager& hud() { return *UiManager::instance; }

  // Steps until the board is at rest, gathering each callout as it comes up.
  std::vector<std::string> CalloutsUntilRest() {
    std::vector<std::string> shown;
    std::string last;
    for (int frame = 0; frame < 60 * 30 && (frame < 60 || !BoardIdle()); ++frame) {
      Frames(1);
      const bool up = popups().combo->gameObject().activeInHierarchy();
      const std::string text = up ? popups().comboText->text : "";
      if (up && text != last) shown.push_back(text);
      last = text;
    }
    return shown;
  }
};

TEST_F(PlayFeelTest, ALevelEndsWithItsJingle) {
  for (const bool won : {true, false}) {
    Play();
    const int wins = Plays("Win"), losses = Plays("Lose");
    game().EndGame(won);
    Frames(1);
    EXPECT_EQ(Plays("Win") - wins, won ? 1 : 0) << won;
    EXPECT_EQ(Plays("Lose") - losses, won ? 0 : 1) << won;
  }
}

TEST_F(PlayFeelTest, EachBlastPopsWhenVibrationIsOn) {
  for (const bool vibration : {true, false}) {
    Play();
    SoundManager::instance->CheckHapticState(vibration);
    const int pops = Pops();
    // Two runs, one above the other: two blasts and no transfer.
    Place(1, 1, {B, B, B, R, R, R});
    Settle();
    EXPECT_TRUE(Tiles(1, 1).empty());
    EXPECT_EQ(Pops() - pops, vibration ? 2 : 0) << vibration;
  }
}

struct Chain {
  const char* name;
  std::vector<StartInfo> board;
  // Each drop is placed once the board has come to rest.
  std::vector<std::pair<hive::Vector2, Kinds>> drops;
  std::vector<std::string> callouts;
};

TEST_F(PlayFeelTest, SecondAndLaterBlastsOfOneDropCallTheCombo) {
  const auto at = [](int x, int y) { return hive::Vector2(static_cast<float>(x), static_cast<float>(y)); };
  const std::vector<Chain> cases = {
      {"one blast", {}, {{at(1, 1), {R, R, R}}}, {}},
      {"a blast that uncovers a second run", {}, {{at(1, 1), {B, B, B, R, R, R}}}, {"COMBO x2"}},
      {"three runs", {}, {{at(1, 1), {G, G, G, B, B, B, R, R, R}}}, {"COMBO x2", "COMBO x3"}},
      // The neighbour's own run goes after the one the drop gave it or took from it: the chain follows.
      {"through a transfer", {Filled(1, 0, {G, G, G, B, B})}, {{at(1, 1), {B}}}, {"COMBO x2"}},
      {"two drops that blast once each", {}, {{at(0, 0), {R, R, R}}, {at(2, 2), {B, B, B}}}, {}},
  };
  for (const Chain& c : cases) {
    Play(c.board);
    std::vector<std::string> callouts;
    for (const auto& [cell, kinds] : c.drops) {
      Place(static_cast<int>(cell.x), static_cast<int>(cell.y), kinds);
      for (std::string& shown : CalloutsUntilRest()) callouts.push_back(shown);
    }
    EXPECT_EQ(callouts, c.callouts) << c.name;
    Advance(popups().comboSeconds);
    EXPECT_FALSE(popups().combo->gameObject().activeInHierarchy()) << c.name << ": it goes";
  }
}

TEST_F(PlayFeelTest, HammerModeDimsTheBoardLightsWhatItCanTakeAndPutBackKeepsTheStrike) {
  Play({Filled(0, 0, {R, G}), Filled(2, 1, {B}), Stone(1, 2)});
  const hive::Color plate = grid().cellMat->color;
  auto& network = dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads);
  const auto pressHammer = [&] { Tap(hud().hammerBtn->GetComponent<hive::RectTransform>()->GetScreenRect().center()); };
  const auto glowing = [&] {
    std::vector<hive::Vector2> cells;
    for (const CellController* cell : hammerShow().glowing()) cells.push_back(cell->GetCoordinates());
    return cells;
  };
  const auto shown = [&](const char* name) {
    for (hive::GameObject* o : {hammerShow().hint.get(), hammerShow().chargeBadge.get()}) {
      if (o->name == name) return o->activeInHierarchy();
    }
    return false;
  };

  pressHammer();
  ASSERT_TRUE(network.onScreen()) << "a video answers the press";
  network.Finish();
  Advance(0.3);
  ASSERT_TRUE(hud().hammerMode);
  EXPECT_EQ(ReadPref(PrefKeys::OwedHammers), 1);
  EXPECT_EQ(glowing(), (std::vector<hive::Vector2>{{0, 0}, {2, 1}}));
  EXPECT_TRUE(shown("HammerHint"));
  EXPECT_FALSE(shown("HammerCharges")) << "the strike is in hand";
  EXPECT_LT(grid().cellMat->color.r, plate.r * 0.6f);
  // The hammer waits over the pointer, its head on it.
  hive::GameObject& hammer = *game().hammer;
  for (const hive::Vector2 pointer : {OverCell(1, 1), OverCell(2, 2)}) {
    world().input().MovePointer(pointer);
    Frames(1);
    ASSERT_TRUE(hammer.activeInHierarchy());
    const hive::Vector3 head = hammer.transform().TransformPoint({0, hammerShow().headAlongHandle, 0});
    const hive::Vector2 seen(hive::Camera::main()->WorldToScreenPoint(head));
    EXPECT_LT((seen - pointer).magnitude(), 2.0f);
  }

  // Put back: nothing dims, the strike is kept and the button shows it, and no video is asked for.
  const int requests = AdsManager::instance->rewardedRequests;
  pressHammer();
  Advance(0.3);
  EXPECT_FALSE(hud().hammerMode);
  EXPECT_FALSE(hammer.activeSelf());
  EXPECT_TRUE(glowing().empty());
  EXPECT_FALSE(shown("HammerHint"));
  EXPECT_TRUE(shown("HammerCharges"));
  EXPECT_EQ(hammerShow().chargeText->text, "1");
  EXPECT_EQ(ReadPref(PrefKeys::OwedHammers), 1);
  EXPECT_EQ(grid().cellMat->color, plate);

  // The charge outlives the level; the next press takes it out without a video, and a strike spends it.
  world().scenes().LoadNow(kGameplaySceneIndex);
  Advance(1.5);
  StartLevel();
  Frames(1);
  Place(1, 1, {Y, G});
  Settle();
  EXPECT_TRUE(shown("HammerCharges"));
  pressHammer();
  Frames(1);
  EXPECT_TRUE(hud().hammerMode);
  EXPECT_EQ(AdsManager::instance->rewardedRequests, requests);
  EXPECT_FALSE(shown("HammerCharges"));
  TapWorld(GridManager::CellPosition(1, 1));
  Advance(2.5);
  EXPECT_FALSE(hud().hammerMode);
  EXPECT_TRUE(Tiles(1, 1).empty());
  EXPECT_EQ(ReadPref(PrefKeys::OwedHammers), 0);
  EXPECT_FALSE(shown("HammerCharges"));
}

}  // namespace
}  // namespace stackhive::test
