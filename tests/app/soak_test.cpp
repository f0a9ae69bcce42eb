// The bot plays many levels under the sanitizers while the board's bookkeeping
// is checked every time it comes to rest. STACKHIVE_SOAK_LEVELS sets how many
// levels each seed plays (longer runs: see the README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/autoplay.hpp"
#include "engine/random.hpp"
#include "merge/board_invariants.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {
namespace {

int LevelsPerSeed() {
  const char* text = std::getenv("STACKHIVE_SOAK_LEVELS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

using test::BrokenBoardRule;
using test::HammerMode;
using test::MaybeStrike;
using test::TilesOnBoard;

class SoakTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SoakTest, TheBotPlaysManyLevelsAndTheBoardStaysConsistent) {
  const int levels = LevelsPerSeed();
  int rests = 0;
  {
    const uint64_t seed = GetParam();
    Options options;
    options.headless = true;
    options.seed = seed;
    std::string error;
    auto session = GameSession::Start(options, error);
    ASSERT_TRUE(session) << error;
    AutoPlayer bot(*session, {.levels = levels, .stage = 0, .maxLevelSeconds = 600});
    // A handle, not an address: the next level's grid may be made where the last one was freed.
    hive::Ref<GridManager> grid;
    int baseline = 0;
    // Routines dropped with their scene at a reload end without a fail check; that is expected.
    int dropped = 0;
    std::string problem;
    hive::RandomSource random(seed);
    int hammered = 0;
    bot.onIdle = [&] {
      const MergeTally& t = CellController::tally();
      if (!grid || grid.get() != GridManager::instance.get()) {
        grid = GridManager::instance.get();
        baseline = TilesOnBoard() - t.tilesPlaced + t.tilesBlasted + t.tilesHammered;
        dropped = t.routinesEnded - t.failChecks;
      }
      hammered = t.tilesHammered;
      // While a hammer swings or its tiles shrink, the struck cell is still marked taken.
      if (HammerMode()) return;
      if (problem.empty()) {
        problem = BrokenBoardRule(baseline + t.tilesPlaced - t.tilesBlasted - t.tilesHammered, dropped);
      }
      ++rests;
      // Now and then the hammer; the bot plays on, so the strike lands in the middle of whatever the board
      // is doing then.
      MaybeStrike(random, 8);
    };
    std::ostringstream out;
    const auto results = bot.Run(out);
    ASSERT_TRUE(problem.empty()) << "seed " << seed << ": " << problem << "\n" << out.str();
    EXPECT_EQ(static_cast<int>(results.size()), levels);
    EXPECT_GT(hammered, 0) << "the hammer struck nothing";
  }
  EXPECT_GT(rests, levels * 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace stackhive
