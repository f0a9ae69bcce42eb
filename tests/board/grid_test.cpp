/*
 * Checks how the board is built from layout entries, which neighbours a cell reports, which layout
 * a stage plays and when score locks open. Sizes, layouts and the saved stage are set before the
 * load, because loading is what turns them into cells.
 */
#include <climits>
#include <utility>

#include "board/info_manager.hpp"
#include "game/gameplay_fixture.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive::test {
namespace {

using Coords = std::vector<std::pair<int, int>>;

class GridTest : public GameplayTest {
 protected:
  Coords Neighbours(int x, int y) {
    Coords out;
    for (hive::Vector2 n : grid().GetNeighboursCoordinates({static_cast<float>(x), static_cast<float>(y)})) {
      out.emplace_back(static_cast<int>(n.x), static_cast<int>(n.y));
    }
    return out;
  }
};

// Odd columns sit half a cell lower, so their side neighbours are in rows y and y + 1: (1, 1)
// reaches (2, 1) and (2, 2). Even columns use y - 1 and y: (2, 1) reaches (1, 1) and (1, 0).
TEST_F(GridTest, NeighboursRunClockwiseFromTheTopAndSkipHolesAndBusyCells) {
  LoadWith({Hole(0, 1)});
  EXPECT_EQ(Neighbours(1, 1), (Coords{{1, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
  EXPECT_EQ(Neighbours(0, 0), (Coords{{1, 0}}));
  EXPECT_EQ(Neighbours(2, 1), (Coords{{2, 0}, {2, 2}, {1, 1}, {1, 0}}));
  Cell(1, 0).IsAction = true;
  EXPECT_EQ(Neighbours(2, 1), (Coords{{2, 0}, {2, 2}, {1, 1}}));
}

// The first entry for a position wins, so (0, 0) stays a hole although a later entry fills it. The
// entry for (9, 9) lies off the 4 by 3 board and adds nothing.
TEST_F(GridTest, BuildPlacesNamesFillsAndLocksCells) {
  values._gridSizeX = 4;
  values._gridSizeY = 3;
  LoadWith({Filled(2, 1, {R, B}), Hole(0, 0), Filled(0, 0, {G}), ScoreLock(1, 2, 50), Stone(3, 0), Filled(9, 9, {R})});
  EXPECT_EQ(grid().transform().childCount(), 11);  // 12 positions, one hole
  EXPECT_EQ(grid().cells.size(), 11u);
  EXPECT_FALSE(grid().RecordAt({0, 0})->CellObject);
  const CellController& c31 = Cell(3, 1);
  EXPECT_EQ(c31.gameObject().name, "3,1");
  // Column 3 stands at 3 * 0.85 = 2.55. Row 1 lies 0.95 down, and an odd column adds the half step
  // of 0.475.
  const hive::Vector3 p = c31.transform().position();
  EXPECT_NEAR(p.x, 2.55f, 1e-5);
  EXPECT_NEAR(p.z, -(0.475f + 0.95f), 1e-5);
  EXPECT_NEAR(Cell(2, 1).transform().position().z, -0.95f, 1e-5);

  EXPECT_EQ(Tiles(2, 1), (Kinds{R, B}));
  EXPECT_EQ(Record(2, 1), (Kinds{R, B}));
  EXPECT_TRUE(Cell(2, 1).isOccupied);
  EXPECT_NEAR(Cell(2, 1).hexagons[1]->transform().position().y, 0.4f, 1e-5);

  EXPECT_TRUE(Cell(1, 2).isLocked);
  EXPECT_TRUE(Cell(1, 2).isOccupied);
  EXPECT_TRUE(Cell(1, 2).scoreUnlock->activeSelf());
  EXPECT_EQ(Cell(1, 2).scoreTxt->text, "50");
  EXPECT_TRUE(Cell(3, 0).isLocked);
  EXPECT_FALSE(Cell(3, 0).scoreUnlock->activeSelf());
  EXPECT_FALSE(Cell(3, 0).adUnlock->activeSelf());
}

// The index is (stage - 1) % count, so stage 6 gives 5 % 4 = 1. Stages below 1 have to be caught
// before the subtraction, which would overflow for INT_MIN.
TEST_F(GridTest, LayoutFollowsTheStageNumberAndRepeats) {
  const struct {
    int stage;
    int layout;
  } cases[] = {{1, 0}, {4, 3}, {5, 0}, {6, 1}, {0, 0}, {-3, 0}, {INT_MIN, 0}, {INT_MAX, (INT_MAX - 1) % 4}};
  for (const auto& c : cases) EXPECT_EQ(InfoManager::LayoutIndexFor(c.stage, 4), c.layout) << c.stage;
  EXPECT_EQ(InfoManager::LayoutIndexFor(7, 0), 0) << "no layouts to pick from";

  values.layouts = {LayoutData{30, "a", {}}, LayoutData{45, "b", {Hole(1, 1)}}};
  WritePref(PrefKeys::CumulativeStages, 2);
  Load();
  EXPECT_EQ(grid().CurrentGridInfo->levelKey, "b");
  EXPECT_FALSE(grid().RecordAt({1, 1})->isOpen);
  Advance(0.6);
  EXPECT_EQ(game().MaxTargetScore, 45);
}

TEST_F(GridTest, ScoreLocksOpenAtTheirNumberInListOrder) {
  LoadWith({ScoreLock(0, 0, 50), ScoreLock(2, 2, 40), ScoreLock(1, 1, 0), ScoreLock(2, 0, 90)});
  ASSERT_EQ(grid().scoreLockedCells.size(), 4u);  // column by column, as built
  grid().CheckLockedCells(49);
  EXPECT_TRUE(Cell(0, 0).isLocked);
  EXPECT_FALSE(Cell(2, 2).isLocked);
  EXPECT_FALSE(Cell(2, 2).isOccupied);
  EXPECT_FALSE(Cell(2, 2).scoreUnlock->activeSelf());
  EXPECT_FALSE(Cell(1, 1).isLocked);  // a number of 0 opens at the first update
  // The cells with 40 and 0 have left the list. 50 and 90 remain in build order, and 50 opens at
  // exactly 50.
  ASSERT_EQ(grid().scoreLockedCells.size(), 2u);
  EXPECT_EQ(grid().scoreLockedCells[0].get(), &Cell(0, 0));
  grid().CheckLockedCells(50);
  EXPECT_FALSE(Cell(0, 0).isLocked);
  EXPECT_TRUE(Cell(2, 0).isLocked);
}

}  // namespace
}  // namespace stackhive::test
