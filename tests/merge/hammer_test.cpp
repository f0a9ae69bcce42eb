// Taps on cells: the hammer's swing and strike, and the ad that opens an ad-locked cell.
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_analytics.hpp"
#include "hud/ui_manager.hpp"
#include "services/ads_manager.hpp"
#include "stacks/stack_fixture.hpp"
#include "stacks/stack_handover.hpp"

namespace stackhive::test {
namespace {

// Times in these tests count from the tap on a cell. The strike lands at 1.9 s, and hammer mode
// lasts a little longer, until the struck tiles have shrunk, so the Advance calls are chosen to
// add up to just before or just after those moments.
class HammerTest : public StackTest {
 protected:
  void SetUp() override {
    StackTest::SetUp();
    values.BlastObjectiveAmount = 20;  // no blasts
  }
  UiManager& hud() { return *UiManager::instance; }
  hive::GameObject& hammer() { return *game().hammer; }
  // A finger's tap on the cell, through the camera.
  void TapCell(int x, int y) { TapWorld(GridManager::CellPosition(x, y)); }
  bool AnyHammerMode() {
    for (auto& cell : grid().cells) {
      if (cell->canHammer) return true;
    }
    return false;
  }
  // Reading the events also uses them up, so a bare call throws away what came before and the next
  // call returns only what happened since.
  std::vector<std::string> Analytics() {
    std::vector<std::string> names;
    for (const auto& e : dynamic_cast<hive::LocalAnalytics&>(*world().services().analytics).TakeNew())
      names.push_back(e.name);
    return names;
  }
};

TEST_F(HammerTest, TheStrikeClearsTheWholeStackWithoutScoreAndHammerModeEndsForEveryCell) {
  // Several runs of different kinds, because a blast would take only the top run while the strike
  // must take all seven tiles. The lone Yellow stack is never struck and serves to watch the
  // shaking.
  Play({Filled(1, 1, {R, R, G, G, B, B, R}), Filled(0, 2, {Y})});
  Settle();
  const int score = CanvasManager::instance->currentScore;
  const hive::Quaternion still = Cell(0, 2).HexStackParent->localRotation;
  hud().HammerRewarded();
  for (auto& cell : grid().cells) EXPECT_TRUE(cell->canHammer) << cell->gameObject().name;
  Advance(0.3);
  EXPECT_FALSE(Cell(0, 2).HexStackParent->localRotation == still) << "a stack shakes while hammer mode lasts";

  TapCell(1, 1);
  Advance(1.0);
  EXPECT_TRUE(hammer().activeSelf()) << "the hammer shows during its swing";
  // This makes 1.8 s since the tap. The next step of 0.15 s reaches 1.95 s, just past the strike.
  Advance(0.8);
  EXPECT_EQ(Tiles(1, 1).size(), 7u) << "nothing is struck before 1.9 s";
  Advance(0.15);
  EXPECT_TRUE(Tiles(1, 1).empty());
  EXPECT_TRUE(Record(1, 1).empty());
  EXPECT_FALSE(hammer().activeSelf());
  EXPECT_TRUE(LogContains("hammered"));
  EXPECT_TRUE(AnyHammerMode()) << "hammer mode ends as the tiles have shrunk";
  Advance(0.3);
  EXPECT_FALSE(AnyHammerMode());
  // Compared with itself 0.3 s later rather than with the rotation at the start, so the test asks
  // only that the movement has stopped.
  const hive::Quaternion stopped = Cell(0, 2).HexStackParent->localRotation;
  Advance(0.3);
  EXPECT_TRUE(Cell(0, 2).HexStackParent->localRotation == stopped) << "the shakes stop with hammer mode";

  EXPECT_EQ(CanvasManager::instance->currentScore, score);
  EXPECT_EQ(CellController::tally().tilesHammered, 7);
  EXPECT_TRUE(CanTakeStack(Cell(1, 1)));
  EXPECT_EQ(Tiles(0, 2), (Kinds{Y}));
}

TEST_F(HammerTest, TapsThatFindNothingToDoLeaveTheBoardAsItIs) {
  const struct {
    const char* name;
    int x, y;
    bool hammerMode;
  } cases[] = {
      {"a score-locked cell", 2, 2, true},
      {"a stack outside hammer mode", 1, 1, false},
      {"an empty cell in hammer mode", 0, 0, true},
  };
  for (const auto& c : cases) {
    // The first case ends with hammer mode still on and the second expects it off, so each case
    // depends on a freshly loaded board.
    Play({Filled(1, 1, {R, G}), ScoreLock(2, 2, 20)});
    Settle();
    const int requests = AdsManager::instance->rewardedRequests;
    if (c.hammerMode) hud().HammerRewarded();
    TapCell(c.x, c.y);
    // Longer than a swing and the shrinking after it, so a strike set off by mistake would have
    // landed by now.
    Advance(2.5);
    EXPECT_EQ(Tiles(1, 1), (Kinds{R, G})) << c.name;
    // In hand, the hammer waits shown; nothing swung it.
    EXPECT_EQ(hammer().activeSelf(), c.hammerMode) << c.name;
    EXPECT_EQ(AnyHammerMode(), c.hammerMode) << c.name << ": only a strike ends hammer mode";
    EXPECT_EQ(AdsManager::instance->rewardedRequests, requests) << c.name;
  }
}

// The first tap aims the one strike a video buys; the taps that follow it during the swing do nothing.
TEST_F(HammerTest, OneVideoBuysOneStrikeAndLaterTapsInItsSwingDoNothing) {
  const struct {
    const char* name;
    int x, y;
  } cases[] = {
      {"another stack", 2, 0},
      {"the same stack", 1, 1},
      {"an ad-locked cell", 0, 2},
  };
  for (const auto& c : cases) {
    StartInfo locked;
    locked.Coordinates = {0, 2};
    locked.isLocked = true;
    locked.unlockWithAd = true;
    Play({Filled(1, 1, {R, G}), Filled(2, 0, {B, B, Y}), locked});
    Settle();
    // Cleared for each case, since the count below must hold only the two tiles of the stack at
    // (1,1).
    CellController::ResetTally();
    const int requests = AdsManager::instance->rewardedRequests;
    hud().HammerRewarded();
    TapCell(1, 1);
    Advance(0.5);
    TapCell(c.x, c.y);
    Advance(1.2);
    // The second tap fell at 0.5 s and this one falls at 1.7 s, both before the strike at 1.9 s.
    // The last step then ends at 2.7 s, after hammer mode is over.
    TapCell(c.x, c.y);
    Advance(1.0);
    EXPECT_FALSE(AnyHammerMode()) << c.name;
    EXPECT_TRUE(Tiles(1, 1).empty()) << c.name;
    EXPECT_EQ(Tiles(2, 0), (Kinds{B, B, Y})) << c.name;
    EXPECT_EQ(CellController::tally().tilesHammered, 2) << c.name;
    // Outside a swing, tapping an ad-locked cell asks for an ad, so an unchanged count shows that
    // the tap was ignored.
    EXPECT_EQ(AdsManager::instance->rewardedRequests, requests) << c.name;

    // The next video buys the next strike.
    hud().HammerRewarded();
    TapCell(2, 0);
    Advance(2.5);
    EXPECT_TRUE(Tiles(2, 0).empty()) << c.name;
    EXPECT_FALSE(AnyHammerMode()) << c.name;
  }
}

// A strike that lands while the stack gives tiles to a neighbour leaves the transfer alone; the
// swing still ends hammer mode.
TEST_F(HammerTest, AStrikeOnACellInATransferIsIgnoredAndNoTileIsLost) {
  // The single Red placed later is a pure stack with one matching neighbour, so it takes. Five
  // Reds to hand over keep this cell in the transfer long enough for the strike to fall inside it.
  Play({Filled(1, 0, {B, R, R, R, R, R})});
  Settle();
  hud().HammerRewarded();
  TapCell(1, 0);
  Advance(1.2);
  Place(1, 1, {R});  // decides at 1.6 s and trades until about 2.3 s
  Advance(0.75);
  // Now 1.95 s after the tap, with the strike just past. Without this check a change in timing
  // could let the strike miss the transfer, and the test would no longer cover the overlap.
  ASSERT_TRUE(Cell(1, 0).inTransfer());
  Advance(0.3);
  EXPECT_FALSE(AnyHammerMode());
  Settle();
  // The placed Red and the five taken make six, and the Brown-free count is completed by the one B
  // left behind, seven tiles in all.
  EXPECT_EQ(Tiles(1, 1), (Kinds{R, R, R, R, R, R}));
  EXPECT_EQ(Tiles(1, 0), (Kinds{B}));
  EXPECT_EQ(Record(1, 0), Tiles(1, 0));
  EXPECT_EQ(Record(1, 1), Tiles(1, 1));
  EXPECT_EQ(CellController::tally().tilesHammered, 0);
}

TEST_F(HammerTest, AnAdLockedCellAsksForItsAdAndOnceItPaysTakesADraggedStack) {
  StartInfo locked;
  locked.Coordinates = {1, 1};
  locked.isLocked = true;
  locked.unlockWithAd = true;
  Play({locked});
  CellController& cell = Cell(1, 1);
  ASSERT_TRUE(cell.lockedWithAd);
  const int requests = AdsManager::instance->rewardedRequests;
  TapCell(1, 1);
  EXPECT_EQ(AdsManager::instance->rewardedRequests, requests + 1);
  EXPECT_TRUE(cell.isLocked) << "nothing opens before the reward";
  // Drops the events logged up to here, so that the list compared after the ad holds only what the
  // reward added.
  Analytics();

  // The card takes the screen until the player has watched it through.
  auto& network = dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads);
  ASSERT_TRUE(network.onScreen());
  network.Finish();
  Frames(1);
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Rewarded_Unlocked_Cell"});
  EXPECT_FALSE(cell.isLocked || cell.lockedWithAd || cell.isOccupied);
  EXPECT_FALSE(cell.adUnlock->activeSelf());
  EXPECT_EQ(cell.opaqueMesh->GetComponent<hive::MeshRenderer>()->material, grid().cellMat);
  EXPECT_EQ(cell.GetComponent<hive::BoxCollider>(), nullptr);

  // Read before the drag, while the stack is still in its slot, to have something to compare the
  // cell with afterwards.
  const Kinds offered = [&] {
    Kinds k;
    for (const HexagonController* h : InSlot(1)->hexagons) k.push_back(h->texture);
    return k;
  }();
  DragToCell(1, 1, 1);
  Settle();
  // No other stack is on the board and the blast threshold is 20, so the dragged tiles stay
  // exactly as they were offered.
  EXPECT_EQ(Tiles(1, 1), offered);
}

TEST_F(HammerTest, TheHammerButtonAsksForAnAdAndItsRewardHandsOutTheHammerOnce) {
  Play({Filled(1, 1, {R})});
  int raised = 0;
  hud().HammerOn.Add(&hud(), [&raised] { ++raised; });
  Analytics();
  // A running total taken before the press. The check at the end allows one more click for the
  // press and the reward together.
  const size_t clicks = static_cast<size_t>(Plays("Click"));
  const int requests = AdsManager::instance->rewardedRequests;
  Tap(hud().hammerBtn->GetComponent<hive::RectTransform>()->GetScreenRect().center());
  Advance(0.5);
  EXPECT_EQ(AdsManager::instance->rewardedRequests, requests + 1);
  EXPECT_EQ(raised, 0) << "no ad has paid";
  EXPECT_FALSE(AnyHammerMode());

  // Called directly, leaving the requested ad unfinished, so the reward is tested apart from the
  // ad network.
  hud().HammerRewarded();  // what the ad's success runs
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(static_cast<size_t>(Plays("Click")), clicks + 1);
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Rewarded_Hammer"});
  EXPECT_TRUE(Cell(1, 1).canHammer);
}

}  // namespace
}  // namespace stackhive::test
