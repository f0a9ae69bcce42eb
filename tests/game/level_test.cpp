/*
 * Plays whole levels through the loaded game scene and checks what starts, wins, loses and reloads
 * them. A test loads a board, lets simulated time pass, starts the level, then drives it by taps,
 * placed stacks or direct score calls. What the level reports is gathered as strings in one list,
 * so a single comparison checks what happened, in which order and how often. Recording has to
 * begin after the load, because it subscribes to objects of the loaded scene. Two parameterised
 * groups cover boards that may be lost at the start and boards that fill up while a score is still
 * on its way.
 */
#include <climits>
#include <string>

#include "engine/camera/virtual_camera.hpp"
#include "engine/services/local_analytics.hpp"
#include "engine/services/recording_particles.hpp"
#include "engine/services/services.hpp"
#include "game/camera_manager.hpp"
#include "game/gameplay_fixture.hpp"
#include "hud/coins_manager.hpp"
#include "hud/economy_system.hpp"
#include "hud/ui_manager.hpp"
#include "persist/pref_keys.hpp"
#include "persist/save_system.hpp"
#include "services/ads_manager.hpp"
#include "support/case_names.hpp"

namespace stackhive::test {
namespace {

class LevelTest : public GameplayTest {
 protected:
  // Filled by the listeners of Record in the order they are called. It stays empty for a test that
  // doesn't call Record.
  std::vector<std::string> events;
  // Needs a loaded scene, since it reaches for the game manager and the canvas. Score updates go
  // into the same list as the running total, not the points added: 10 and then 12 leave "10" and
  // "22".
  void Record() {
    // The inner listener keeps the name as a bare pointer, which is sound because the names passed
    // below are string literals and live as long as the program.
    auto on = [this](hive::Event<>& e, const char* name) {
      e.Add(caller, [this, name] { events.emplace_back(name); });
    };
    on(game().LevelStartedEvent, "started");
    on(game().LevelEndedEvent, "ended");
    on(game().LevelSuccessEvent, "success");
    on(game().LevelFailedEvent, "failed");
    CanvasManager::instance->ScoreUpdatedEvent.Add(caller,
                                                   [this](int total) { events.push_back(std::to_string(total)); });
  }
  std::vector<std::string> Analytics() {
    // The cast is to a reference, so a different analytics service would throw std::bad_cast here
    // instead of giving an empty list. Only event names are kept.
    std::vector<std::string> names;
    for (const auto& e : dynamic_cast<hive::LocalAnalytics&>(*world().services().analytics).events())
      names.push_back(e.name);
    return names;
  }
  // In screen pixels, ready to hand to Tap. The component must sit on an object that has a
  // RectTransform, as the result is used without a check.
  hive::Vector2 CentreOf(hive::Component& c) { return c.GetComponent<hive::RectTransform>()->GetScreenRect().center(); }
};

// The first result stands: a repeated win pays nothing more, and a loss reported after the win
// adds no "failed". The cash of 10 and the single analytics entry show that the side effects ran
// once too.
TEST_F(LevelTest, ALevelEndsOnceAndNotBeforeItStarts) {
  Load();
  Record();
  Advance(0.6);
  game().EndGame(true);  // before the start tap
  game().CheckFailStatus();
  EXPECT_TRUE(events.empty());
  StartLevel();
  game().EndGame(true);
  game().EndGame(true);
  game().EndGame(false);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "ended", "success"}));
  EXPECT_EQ(EconomySystem::instance->cash, 10);
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Level_Completed"});
}

// Two taps land on the same spot, and the one "started" shows that the second is ignored. The
// camera in use holds priority 50 and the others 0: index 1 during play, index 2 after the win.
TEST_F(LevelTest, TheStartTapBeginsTheLevelOnceAndSwitchesPanelsAndCameras) {
  Load();
  Record();
  Advance(1.0);
  EXPECT_NEAR(CanvasManager::instance->screenFader->color.a, 0, 1e-4);  // clear after 1 s
  EXPECT_FLOAT_EQ(CanvasManager::instance->mainMenuCanvasGroup->alpha, 1);
  EXPECT_EQ(CanvasManager::instance->levelText->text, "LEVEL 1");
  Tap({540, 960});
  Tap({540, 960});
  EXPECT_EQ(events, std::vector<std::string>{"started"});
  EXPECT_TRUE(game().isLevelActive);
  EXPECT_TRUE(CanvasManager::instance->gameCanvasGroup->blocksRaycasts);
  EXPECT_FALSE(CanvasManager::instance->mainMenuCanvasGroup->blocksRaycasts);
  const auto& cams = CameraManager::instance->vcamArr;
  EXPECT_EQ(cams[1]->Priority, 50);
  EXPECT_EQ(cams[0]->Priority + cams[2]->Priority + cams[3]->Priority, 0);

  game().EndGame(true);
  EXPECT_EQ(cams[2]->Priority, 50);
  EXPECT_EQ(cams[1]->Priority, 0);
  EXPECT_TRUE(CanvasManager::instance->successCanvasGroup->blocksRaycasts);
  const auto& particles = dynamic_cast<hive::RecordingParticles&>(*world().services().particles);
  EXPECT_EQ(particles.plays(), std::vector<std::string>{"Confetti"});
}

// The totals run 10, 22, 32. The lock asks for 22, so it opens on the second score, and the third
// reaches the target of 32.
TEST_F(LevelTest, ScoresAddUpOpenLocksAndThenWin) {
  LoadWith({ScoreLock(0, 0, 22)}, 32);
  Record();
  Advance(0.7);
  StartLevel();
  // Starts as true so that the check at the end fails if the success listener never runs, as well
  // as if the cell is still locked when it does.
  bool lockedWhenWon = true;
  game().LevelSuccessEvent.Add(caller, [&] { lockedWhenWon = Cell(0, 0).isLocked; });
  CanvasManager::instance->UpdateScoreText(10);
  CanvasManager::instance->UpdateScoreText(12);
  EXPECT_FALSE(Cell(0, 0).isLocked);
  EXPECT_EQ(UiManager::instance->scoreTxt->text, "22/32");
  CanvasManager::instance->UpdateScoreText(10);
  // "32" comes after "success": the win is announced from within the score update, before this
  // listener hears the new total.
  EXPECT_EQ(events, (std::vector<std::string>{"started", "10", "22", "ended", "success", "32"}));
  EXPECT_FALSE(lockedWhenWon);
  EXPECT_TRUE(LogContains("10 scoreeee"));
  EXPECT_TRUE(LogContains("32 scoreee"));
}

// The board is 3 by 3: a stone, a score lock and one stack are there from the start, and the loop
// fills the other six cells. The lock's 500 is out of reach, so it stays shut and has to count as
// full.
TEST_F(LevelTest, AFullIdleBoardLosesLockedCellsCountingAsFull) {
  LoadWith({Stone(0, 0), ScoreLock(2, 2, 500), Filled(1, 1, {R})});
  Record();
  StartLevel();
  const Kinds fill[] = {{G}, {B}, {Y}, {P}, {G, B}, {Y, P}};
  const std::pair<int, int> spots[] = {{0, 1}, {1, 0}, {2, 0}, {0, 2}, {2, 1}, {1, 2}};
  for (int i = 0; i < 6; ++i) {
    Place(spots[i].first, spots[i].second, fill[i]);
    if (i == 5) {
      // The last drop is not idle yet while its routine waits: a busy neighbour keeps the level alive.
      Cell(0, 1).IsAction = true;
      game().CheckFailStatus();
      // Cleared before Settle, so that the board can come to rest and the loss be counted exactly
      // once.
      Cell(0, 1).IsAction = false;
      EXPECT_EQ(std::count(events.begin(), events.end(), "failed"), 0);
    }
    Settle();
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "failed"), 1);
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Level_Failed"});
  Advance(1.0);
  EXPECT_NEAR(Cell(1, 1).HexStackParent->localPosition.y, -5, 1e-3);  // the stacks sink at the end
}

// A board that leaves no cell to drop a stack on ends at the start tap: nothing would ask again.
// The board is drawn row by row, a letter a cell: F a stack, S a stone, L a score lock, A an ad lock,
// H a hole, . a free cell.
struct StartingBoard {
  // Also becomes the last part of the test's name, where GoogleTest accepts just letters, digits
  // and underscores, and no two cases may share it.
  const char* name;
  const char* rows[3];
  bool lost = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the board's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const StartingBoard& board, std::ostream* os) { *os << board.name; }

class StartingBoardTest : public LevelTest, public ::testing::WithParamInterface<StartingBoard> {
 protected:
  // Turns the drawing into start entries. The row is y and the letter within it is x, so the dot
  // in {"SSS", "SFS", "SS."} is cell (2, 2).
  std::vector<StartInfo> Entries() {
    std::vector<StartInfo> entries;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        // Every letter begins as a stone, and S keeps that by way of the default case. An ad lock
        // is the same stone with the ad flag set.
        StartInfo s = Stone(x, y);
        switch (GetParam().rows[y][x]) {
          case 'F':
            // Alternates like a chessboard: (0, 0) gets R and B, its neighbour (1, 0) gets G and
            // B.
            s = Filled(x, y, {(x + y) % 2 == 0 ? R : G, B});
            break;
          case 'L':
            s = ScoreLock(x, y, 10);
            break;
          case 'A':
            s.unlockWithAd = true;
            break;
          case 'H':
            s = Hole(x, y);
            break;
          case '.':
            // Skips the push below, so a free cell has no entry at all.
            continue;
          default:
            break;
        }
        entries.push_back(s);
      }
    }
    return entries;
  }
};

// No stack is dropped here, so the verdict has to come from the start itself. The expected order
// also shows that the level counts as started before it is lost.
TEST_P(StartingBoardTest, ABoardWithoutAFreeCellIsLostAtTheStart) {
  LoadWith(Entries());
  Record();
  Advance(0.6);
  StartLevel();
  const std::vector<std::string> endedAtOnce{"started", "ended", "failed"};
  const std::vector<std::string> playing{"started"};
  EXPECT_EQ(events, GetParam().lost ? endedAtOnce : playing);
  EXPECT_EQ(Analytics(), GetParam().lost ? std::vector<std::string>{"Level_Failed"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Boards, StartingBoardTest,
                         ::testing::Values(StartingBoard{"every_cell_filled", {"FFF", "FFF", "FFF"}},
                                           StartingBoard{"locks_of_every_kind", {"SLA", "ALS", "LSA"}},
                                           StartingBoard{"holes_and_stacks", {"FHF", "HFH", "FHF"}},
                                           StartingBoard{"all_holes", {"HHH", "HHH", "HHH"}},
                                           StartingBoard{"one_free_cell", {"SSS", "SFS", "SS."}, false},
                                           StartingBoard{"an_open_board", {"...", "...", "..."}, false}),
                         [](const ::testing::TestParamInfo<StartingBoard>& board) {
                           return std::string(board.param.name);
                         });

// Eight of the nine cells are given and (0, 1) is the only free one. The Red dropped there draws
// the Red out of the locked (0, 0), which is then empty but still locked, so no cell can take
// another stack.
TEST_F(LevelTest, ALockedCellEmptiedByAMergeStillCountsAsFull) {
  StartInfo paid;
  paid.Coordinates = {0, 0};
  paid.isLocked = true;
  paid.unlockWithAd = true;
  paid.ContentInfo = {R};
  LoadWith({paid, Filled(0, 2, {G}), Filled(1, 1, {B}), Filled(1, 2, {G}), Filled(2, 0, {B}), Filled(2, 1, {Y}),
            Filled(2, 2, {P}), Filled(1, 0, {Y})});
  Record();
  StartLevel();
  Place(0, 1, {R});  // a pure stack takes the locked cell's Red
  Settle();
  EXPECT_TRUE(Cell(0, 0).isLocked);
  EXPECT_FALSE(Cell(0, 0).isOccupied);
  EXPECT_EQ(Tiles(0, 1), (Kinds{R, R}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "failed"), 1) << "the board has no free cell left";
}

// The stage goes from 1 to 2 in spite of two taps, and the reloaded board takes the second of the
// two layouts.
TEST_F(LevelTest, ContinueRaisesTheStageOnceAndReloadsWithTheNextLayout) {
  values.layouts = {LayoutData{30, "first", {}}, LayoutData{40, "second", {}}};
  Load();
  StartLevel();
  game().EndGame(true);
  Advance(0.8);
  hive::Button* next = CanvasManager::instance->successCanvasGroup->GetComponentInChildren<hive::Button>();
  Tap(CentreOf(*next));
  EXPECT_EQ(AdsManager::instance->interstitialRequests, 1);  // asked at once, before the screen is black
  Tap(CentreOf(*next));                                      // a second tap during the fade changes nothing
  Advance(1.1);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), 2);
  EXPECT_EQ(ReadPref(PrefKeys::RandomizeStages), 1);  // the play scene is the last of the build
  EXPECT_EQ(ReadPref(PrefKeys::LastPlayedStage), 2);
  Frames(1);
  EXPECT_EQ(grid().CurrentGridInfo->levelKey, "second");
  EXPECT_EQ(CanvasManager::instance->levelText->text, "LEVEL 2");
  EXPECT_EQ(EconomySystem::instance->cash, 0);  // the new wallet loads the saved 10 after 0.5 s
  Advance(0.6);
  EXPECT_EQ(EconomySystem::instance->cash, 10);
}

// Adding one to INT_MAX would be signed overflow, which is undefined in C++. The saved stage and
// the level text both have to stay at 2147483647 after the reload.
TEST_F(LevelTest, TheStageCounterStopsAtItsLargestValue) {
  values.layouts = {LayoutData{30, "first", {}}, LayoutData{40, "second", {}}};
  WritePref(PrefKeys::CumulativeStages, INT_MAX);
  Load();
  game().NextStage();
  // The reload happens at the end of the frame; the next one builds the board.
  Frames(2);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), INT_MAX);
  EXPECT_EQ(grid().CurrentGridInfo->levelKey, "first");
  EXPECT_EQ(CanvasManager::instance->levelText->text, "LEVEL 2147483647");
}

// Restart is asked for twice, as a double tap would. The stage stays at 1, and the rebuilt 3 by 3
// board has 9 cells and waits for a new start.
TEST_F(LevelTest, RestartKeepsTheStage) {
  Load();
  StartLevel();
  game().EndGame(false);
  Advance(0.8);
  CanvasManager::instance->OnTapRestart();
  CanvasManager::instance->OnTapRestart();
  Advance(1.2);
  EXPECT_EQ(ReadPref(PrefKeys::CumulativeStages), 1);
  EXPECT_FALSE(game().isLevelActive);
  EXPECT_EQ(grid().cells.size(), 9u);
}

// With a pool of one coin, the first call uses it up and the other two count as extra. All three
// still pay their 10, which makes 30.
TEST_F(LevelTest, AScoreReachesTheCounterEvenWhenEveryPooledCoinIsFlying) {
  values.maxCoins = 1;
  Load();
  Advance(0.7);
  StartLevel();
  for (int i = 0; i < 3; ++i) CoinsManager::Instance->AddCoins({1, 0, -1}, 1, 10);
  Advance(values.maxAnimDuration + 0.1);
  EXPECT_EQ(CanvasManager::instance->currentScore, 30);
  EXPECT_EQ(CoinsManager::Instance->extraCoins(), 2);
}

// The text may run past the target, "130/120", while the slider stops at its maximum of 120.
TEST_F(LevelTest, TheHudShowsScoreOverTargetAfterItsWait) {
  LoadWith({}, 120);
  Advance(0.55);
  EXPECT_EQ(game().MaxTargetScore, 120);
  Advance(0.1);
  EXPECT_EQ(UiManager::instance->scoreTxt->text, "0/120");
  CanvasManager::instance->UpdateScoreText(130);
  EXPECT_EQ(UiManager::instance->scoreTxt->text, "130/120");
  Advance(0.3);
  EXPECT_FLOAT_EQ(UiManager::instance->lvlBarSlider->value(), 120);
}

TEST_F(LevelTest, WinningPaysTenIntoTheSaveFileAndAFreshStartShowsIt) {
  Load();
  Advance(0.6);
  StartLevel();
  game().EndGame(true);
  EXPECT_EQ(EconomySystem::instance->cashTexts[0]->text, "10");
  EXPECT_TRUE(LogContains("updated cash"));
  // Drops the progress held in memory, so the 10 read below can only come from what the win saved.
  SaveData::Reset();  // as a new run of the game would begin
  SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance().cash, 10);
}

// The last free cell takes a stack whose blast leaves a remainder: the board is full and idle while
// the blast's coin flies. The level waits for that score; once it has counted, the loss rule applies.
// With a late drop, one more cell fills while the run is breaking and its routine ends then.
struct LastCoin {
  // The blast scores 10, so a target of 10 ends in a win and one of 30 in a loss.
  int target = 0;
  bool lateDrop = false;
  const char* outcome = "";
  // Builds a readable label: {10, true, "success"} prints as Target10LateDrop_success.
  friend void PrintTo(const LastCoin& c, std::ostream* os) {
    *os << "Target" << c.target << (c.lateDrop ? "LateDrop" : "") << "_" << c.outcome;
  }
};

class LastCoinTest : public LevelTest, public ::testing::WithParamInterface<LastCoin> {};

TEST_P(LastCoinTest, ABoardFullWhileScoreIsOnItsWayIsJudgedWhenTheCoinLands) {
  std::vector<StartInfo> filled;
  const Kinds tops[] = {{B}, {Y}, {P}, {Y}, {B}, {P}, {B}, {Y}};
  int k = 0;
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // The centre is left open for the main drop, and (0, 0) as well when a late drop is to fill
      // it.
      const bool open = (x == 1 && y == 1) || (GetParam().lateDrop && x == 0 && y == 0);
      if (!open) filled.push_back(Filled(x, y, tops[k]));
      // Moves on even when (0, 0) is left open, so the other cells get the same kinds with and
      // without the late drop.
      if (x != 1 || y != 1) ++k;
    }
  }
  values.BlastObjectiveAmount = 9;
  LoadWith(filled, GetParam().target);
  Advance(0.6);
  Record();
  StartLevel();
  Kinds stack{G};
  // One G and ten R: the run of ten passes the blast amount of 9 and scores 10, and the G left
  // behind keeps the centre filled.
  stack.insert(stack.end(), 10, R);
  Place(1, 1, stack);
  // The waits add up to the same moment in both cases: 0.2 + 1.4 = 1.6 s after the first drop,
  // just after the coin has left.
  if (GetParam().lateDrop) {
    Advance(0.2);
    Place(0, 0, {R});
  }
  // Decides at 0.4 s, the coin leaves at 1.5 s and the board is full and idle from then on.
  Advance(GetParam().lateDrop ? 1.4 : 1.6);
  EXPECT_TRUE(game().isLevelActive);
  EXPECT_TRUE(CoinsManager::Instance->scoreInFlight());
  Advance(2);
  EXPECT_FALSE(game().isLevelActive);
  EXPECT_EQ(CanvasManager::instance->currentScore, 10);
  // The total is reported after "success" on a win but would come before "ended" on a loss. Taking
  // it out lets one expected list serve both.
  std::erase(events, "10");
  EXPECT_EQ(events, (std::vector<std::string>{"started", "ended", GetParam().outcome}));
}

INSTANTIATE_TEST_SUITE_P(Targets, LastCoinTest,
                         ::testing::Values(LastCoin{10, false, "success"}, LastCoin{30, false, "failed"},
                                           LastCoin{10, true, "success"}, LastCoin{30, true, "failed"}),
                         hive::test::PrintedName());

// A second pulse that took the already enlarged bar as its resting size would leave it too big for
// good, and each further overlap would add to that. Hence the exact comparison with the scale read
// before the first score.
TEST_F(LevelTest, ScoresInQuickSuccessionLeaveTheScoreBarAtItsRestingSize) {
  Load();
  Advance(0.7);
  hive::Transform& bar = UiManager::instance->sliderParent->transform();
  const hive::Vector3 resting = bar.localScale;
  // Each pulse takes half a second; the second lands in the middle of the first.
  CanvasManager::instance->UpdateScoreText(5);
  Advance(0.1);
  EXPECT_GT(bar.localScale.x, resting.x);
  CanvasManager::instance->UpdateScoreText(5);
  Advance(1);
  EXPECT_EQ(bar.localScale, resting);
}

// The scene holds nothing but the game manager. Its routine ends in a logged exception instead of
// stopping the run, and starting and winning still set the level's flags.
TEST_F(LevelTest, ASceneWithOnlyAGameManagerLogsWhatIsMissingAndGoesOn) {
  world().scenes().SetBuildList(
      {{"Bare", [](hive::Scene&) { hive::CreateGameObject("GameManager")->AddComponent<GameManager>(); }}});
  world().scenes().LoadNow(0);
  Advance(1);
  EXPECT_TRUE(LogContains("Exception in GameManager.routine: no CanvasManager here"));
  game().StartGame();
  game().EndGame(true);
  EXPECT_FALSE(game().isLevelActive);
  EXPECT_TRUE(game().isLevelSuccessful);
}

}  // namespace
}  // namespace stackhive::test
