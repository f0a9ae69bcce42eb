#include "game/gameplay_fixture.hpp"
#include "support/case_names.hpp"

namespace stackhive::test {
namespace {

class MergeTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    values.BlastObjectiveAmount = 20;  // no blasts unless a test asks
  }
};

TEST_F(MergeTest, TakeOrSendFollowsPurityAndCandidateCount) {
  // Cell (1,1) receives a stack; its neighbours hold Red tops (or not).
  const struct {
    const char* name;
    Kinds placed;
    std::vector<std::pair<std::pair<int, int>, Kinds>> neighbours;
    std::vector<std::pair<std::pair<int, int>, Kinds>> after;
  } cases[] = {
      {"one candidate, pure cell takes", {R}, {{{1, 0}, {B, R}}}, {{{1, 1}, {R, R}}, {{1, 0}, {B}}}},
      {"one candidate, mixed cell sends", {B, R}, {{{1, 0}, {R}}}, {{{1, 1}, {B}}, {{1, 0}, {R, R}}}},
      {"several candidates, mixed cell takes from the first mixed",
       {G, R},
       {{{1, 0}, {R}}, {{2, 1}, {Y, R}}},
       {{{1, 1}, {G, R, R}}, {{2, 1}, {Y}}, {{1, 0}, {}}}},
  };
  for (const auto& c : cases) {
    CellController::ResetTally();
    std::vector<StartInfo> entries;
    for (const auto& [at, kinds] : c.neighbours) entries.push_back(Filled(at.first, at.second, kinds));
    LoadWith(entries);
    StartLevel();
    Place(1, 1, c.placed);
    // One tile moves at the decision (0.4 s); look just before Chain, 0.42 s later.
    Advance(0.4 + 0.06 + 0.36 - 0.03);
    for (const auto& [at, kinds] : c.after) {
      if (kinds.empty()) continue;
      EXPECT_EQ(Tiles(at.first, at.second), kinds) << c.name << " at " << at.first << "," << at.second;
    }
    Settle();
    for (const auto& [at, kinds] : c.after) {
      EXPECT_EQ(Record(at.first, at.second), Tiles(at.first, at.second)) << c.name;
    }
  }
}

TEST_F(MergeTest, APureCellCollectsFromTwoNeighboursOneAfterTheOther) {
  LoadWith({Filled(1, 0, {B, R}), Filled(2, 1, {G, R, R})});
  StartLevel();
  Place(1, 1, {R});
  Settle();
  EXPECT_EQ(Tiles(1, 1), (Kinds{R, R, R, R}));
  EXPECT_EQ(Tiles(1, 0), (Kinds{B}));
  EXPECT_EQ(Tiles(2, 1), (Kinds{G}));
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      EXPECT_FALSE(Cell(x, y).IsAction) << x << "," << y;
      EXPECT_EQ(Tiles(x, y), Record(x, y)) << x << "," << y;
    }
  }
}

TEST_F(MergeTest, RecordsMoveAtOnceWhileTilesFollowOneByOne) {
  LoadWith({Filled(1, 0, {B, R, R, R, R, R})});
  StartLevel();
  Place(1, 1, {R});
  Advance(0.42);  // the transfer has begun
  EXPECT_EQ(Record(1, 1), (Kinds{R, R, R, R, R, R}));
  EXPECT_EQ(Record(1, 0), (Kinds{B}));
  EXPECT_LT(Tiles(1, 1).size(), 6u);
  EXPECT_TRUE(Cell(1, 1).IsAction);
  EXPECT_TRUE(Cell(1, 0).IsAction);
  Settle();
  EXPECT_EQ(Tiles(1, 1), Record(1, 1));
  EXPECT_NEAR(Cell(1, 1).hexagons[5]->transform().localPosition.y, 1.0f, 1e-4);
}

TEST_F(MergeTest, OnlyTheTopRunMovesAndAGiverEmptiedByItGoesIdle) {
  LoadWith({Filled(1, 0, {R, B, R})});
  StartLevel();
  Place(1, 1, {R});
  Settle();
  EXPECT_EQ(Tiles(1, 1), (Kinds{R, R}));
  EXPECT_EQ(Tiles(1, 0), (Kinds{R, B}));

  Place(2, 2, {B});
  Place(1, 2, {G, B, B});  // mixed, one candidate: sends its whole Blue run, not the Green below
  Settle();
  EXPECT_EQ(Tiles(1, 2), (Kinds{G}));
  EXPECT_EQ(Tiles(2, 2), (Kinds{B, B, B}));
  EXPECT_FALSE(Cell(1, 2).IsAction);
}

TEST_F(MergeTest, NothingMovesWithoutAMatchAndTheFailCheckRunsAfterTheDelay) {
  Load();
  StartLevel();
  Place(1, 1, {R, B});
  Advance(0.38);
  EXPECT_EQ(CellController::tally().failChecks, 0);
  Advance(0.04);
  EXPECT_EQ(CellController::tally().failChecks, 1);
  EXPECT_FALSE(Cell(1, 1).IsAction);
  EXPECT_TRUE(Cell(1, 1).isOccupied);
}

// A cell blasts right after its placement, and so is not busy, while a neighbour takes the rest of its
// stack; the blast ends before that transfer does. The cell belongs to the transfer until the
// transfer releases it: busy, taken, and no stack can land on it.
struct Overlap {
  int threshold = 0;
  // When the neighbour's stack lands, in frames after the blasting cell's.
  int frames = 0;
  friend void PrintTo(const Overlap& c, std::ostream* os) {
    *os << "Threshold" << c.threshold << "_" << c.frames << "FramesLater";
  }
};

class HeldCellTest : public GameplayTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(HeldCellTest, ACellIsReleasedOnlyByTheTransferThatHoldsIt) {
  const Overlap o = GetParam();
  values.BlastObjectiveAmount = o.threshold;
  LoadWith({});
  StartLevel();
  const hive::Vector2 n = grid().GetNeighboursCoordinates({1, 1}).front();
  Kinds stack{G, G};
  stack.insert(stack.end(), static_cast<size_t>(o.threshold + 1), R);
  Place(1, 1, stack);
  // The neighbour decides after the Red run has left, while its tiles are still breaking.
  Advance(o.frames / 60.0);
  Place(static_cast<int>(n.x), static_cast<int>(n.y), {G});
  CellController& blasting = Cell(1, 1);
  bool held = false;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    if (!blasting.inTransfer()) continue;
    held = true;
    ASSERT_TRUE(blasting.IsAction) << "frame " << frame;
    ASSERT_FALSE(CanTakeStack(blasting)) << "frame " << frame;
  }
  EXPECT_TRUE(held);
  Settle(1);
  EXPECT_FALSE(blasting.IsAction);
  EXPECT_TRUE(Tiles(1, 1).empty());
  EXPECT_EQ(Record(1, 1), Kinds{});
}

INSTANTIATE_TEST_SUITE_P(Thresholds, HeldCellTest, ::testing::Values(Overlap{2, 10}, Overlap{9, 50}),
                         hive::test::PrintedName());

class BlastTest : public GameplayTest {};

TEST_F(BlastTest, ARunBlastsWithNTilesBelowItsTop) {
  const struct {
    int n;
    Kinds placed;
    bool blasts;
  } cases[] = {
      {3, {R, R, R}, false},       // two below the top
      {3, {R, R, R, R}, true},     // three below the top
      {3, {B, R, R, R, R}, true},  // under a mixed stack
      {3, {R, B, R, R, R}, false},
  };
  for (const auto& c : cases) {
    CellController::ResetTally();
    values.BlastObjectiveAmount = c.n;
    LoadWith({Filled(0, 0, {G})});  // an open neighbour holding other tiles
    StartLevel();
    Place(1, 1, c.placed);
    Settle();
    EXPECT_EQ(CellController::tally().tilesBlasted > 0, c.blasts) << c.placed.size();
    if (c.blasts) {
      EXPECT_EQ(Tiles(1, 1), (Kinds(c.placed.begin(), c.placed.end() - 4))) << "only the top run goes";
      EXPECT_EQ(Cell(1, 1).isOccupied, !Tiles(1, 1).empty());
    }
  }
}

TEST_F(BlastTest, AMatchingIdleNeighbourHoldsTheBlastBackUntilTheTilesHaveMoved) {
  values.BlastObjectiveAmount = 3;
  LoadWith({Filled(1, 0, {G, R})});
  StartLevel();
  Place(1, 1, {R, R, R, R});
  Settle(2.5);
  // The pure cell took the neighbour's Red first, then blasted all five.
  EXPECT_EQ(Tiles(1, 0), (Kinds{G}));
  EXPECT_EQ(CellController::tally().tilesBlasted, 5);
  EXPECT_TRUE(Tiles(1, 1).empty());
}

TEST_F(BlastTest, EveryBlastScoresAtLeastTenAndTheCoinCarriesIt) {
  values.BlastObjectiveAmount = 3;
  values.minAnimDuration = values.maxAnimDuration = 1.0f;
  LoadWith({Filled(0, 0, {G})}, 1000);
  StartLevel();
  Place(1, 1, {R, R, R, R});                          // 4 tiles: 10 points
  Place(2, 2, {B, B, B, B, B, B, B, B, B, B, B, B});  // 12 tiles: 12 points
  Advance(0.4 + 0.5);
  EXPECT_EQ(CanvasManager::instance->currentScore, 0);  // coins still in the air
  Advance(2.5);
  EXPECT_EQ(CanvasManager::instance->currentScore, 22);
  EXPECT_TRUE(LogContains("animated"));
}

}  // namespace
}  // namespace stackhive::test
