// Random play over many seeds and layouts, checking the board's bookkeeping
// whenever it comes to rest.
#include "game/gameplay_fixture.hpp"
#include "merge/board_invariants.hpp"

namespace stackhive::test {
namespace {

class MergeInvariantsTest : public GameplayTest {
 protected:
  int InitialTiles() {
    int n = 0;
    for (const auto& column : grid().GridPlan) {
      for (const CellData& r : column) n += r.isOpen ? static_cast<int>(r.CellContentList.size()) : 0;
    }
    return n;
  }
  // At rest: no merge routine runs and no hammer is swinging or its tiles shrinking.
  bool AtRest() { return BoardIdle() && !HammerMode(); }
  void SettleAll() {
    Advance(2.5);
    Settle();
  }
  int Gone() { return CellController::tally().tilesBlasted + CellController::tally().tilesHammered; }
};

TEST_F(MergeInvariantsTest, RandomPlayKeepsStacksRecordsAndFlagsInStep) {
  const std::vector<std::vector<StartInfo>> layouts = {
      {},
      {Hole(1, 1), Hole(3, 4), Filled(0, 0, {R, R, G}), Filled(4, 2, {B, B})},
      {Stone(2, 2), ScoreLock(0, 3, 20), Filled(1, 4, {Y, Y, Y, R}), Filled(3, 1, {G, B, G})},
  };
  int restsChecked = 0;
  int hammered = 0;
  for (uint64_t seed = 1; seed <= 18; ++seed) {
    for (size_t l = 0; l < layouts.size(); ++l) {
      CellController::ResetTally();
      hive::RandomSource random(seed * 31 + l);
      values._gridSizeX = 5;
      values._gridSizeY = 5;
      // Every threshold from 1 to 9: low ones blast right after placements and in the middle of chains.
      values.BlastObjectiveAmount = 1 + static_cast<int>((seed + l) % 9);
      LoadWith(layouts[l], 100000);
      StartLevel();
      int expected = InitialTiles();
      for (int move = 0; move < 30; ++move) {
        std::vector<CellController*> free;
        for (auto& cell : grid().cells) {
          if (CanTakeStack(*cell)) free.push_back(cell.get());
        }
        if (free.empty()) break;
        CellController* target = free[static_cast<size_t>(random.RangeInt(0, static_cast<int>(free.size())))];
        // Offer-sized stacks mostly, and now and then one as tall as a script may place.
        Kinds kinds(static_cast<size_t>(random.RangeInt(0, 4) == 0 ? random.RangeInt(5, 13) : random.RangeInt(1, 5)));
        for (auto& k : kinds) k = static_cast<TextureEnum>(random.RangeInt(1, 4));
        const hive::Vector2 c = target->GetCoordinates();
        Place(static_cast<int>(c.x), static_cast<int>(c.y), kinds);
        expected += static_cast<int>(kinds.size());
        // Drops land on a settled board, in the middle of chains and in the middle of blasts, at any frame.
        MaybeStrike(random, 5);
        Advance(random.RangeInt(0, 3) == 0 ? 0.05 : (1.0 / 60.0) * random.RangeInt(1, 90));
        if (AtRest()) {
          const std::string problem = BrokenBoardRule(expected - Gone());
          ASSERT_TRUE(problem.empty()) << "seed " << seed << ", layout " << l << ", move " << move << ": " << problem;
          ++restsChecked;
        }
      }
      SettleAll();
      const std::string problem = BrokenBoardRule(expected - Gone());
      ASSERT_TRUE(problem.empty()) << "seed " << seed << ", layout " << l << ", at the end: " << problem;
      hammered += CellController::tally().tilesHammered;
    }
  }
  EXPECT_GT(restsChecked, 100);
  EXPECT_GT(hammered, 0) << "the hammer struck nothing";
}

// A small crowded board with a low threshold, so that blasts right after placements overlap with the
// neighbours' transfers; drops land at any frame.
TEST_F(MergeInvariantsTest, CrowdedLowThresholdPlayKeepsEveryCellWithOneOwner) {
  int hammered = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    CellController::ResetTally();
    hive::RandomSource random(seed);
    values._gridSizeX = 3;
    values._gridSizeY = 3;
    values.BlastObjectiveAmount = 1 + static_cast<int>(seed % 3);
    LoadWith({}, 100000);
    StartLevel();
    int expected = 0;
    for (int move = 0; move < 40; ++move) {
      std::vector<CellController*> free;
      for (auto& cell : grid().cells) {
        if (CanTakeStack(*cell)) free.push_back(cell.get());
      }
      if (!free.empty()) {
        CellController* target = free[static_cast<size_t>(random.RangeInt(0, static_cast<int>(free.size())))];
        Kinds kinds(static_cast<size_t>(random.RangeInt(1, 5)));
        for (auto& k : kinds) k = static_cast<TextureEnum>(random.RangeInt(1, 3));
        const hive::Vector2 c = target->GetCoordinates();
        Place(static_cast<int>(c.x), static_cast<int>(c.y), kinds);
        expected += static_cast<int>(kinds.size());
      }
      MaybeStrike(random, 5);
      Advance((1.0 / 60.0) * random.RangeInt(1, 40));
    }
    SettleAll();
    Settle(2);
    const std::string problem = BrokenBoardRule(expected - Gone());
    ASSERT_TRUE(problem.empty()) << "seed " << seed << ": " << problem;
    hammered += CellController::tally().tilesHammered;
  }
  EXPECT_GT(hammered, 0) << "the hammer struck nothing";
}

}  // namespace
}  // namespace stackhive::test
