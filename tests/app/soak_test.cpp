// The bot plays many levels under the sanitizers while the board's bookkeeping
// is checked every time it comes to rest. STACKHIVE_SOAK_LEVELS sets how many
// levels each seed plays (longer runs: see the README).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/autoplay.hpp"
#include "engine/random.hpp"
#include "hud/ui_manager.hpp"
#include "merge/cell_controller.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {
namespace {

int LevelsPerSeed() {
  const char* text = std::getenv("STACKHIVE_SOAK_LEVELS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

int TilesOnBoard() {
  int n = 0;
  for (auto& cell : GridManager::instance->cells) n += cell->GetHexListCount();
  return n;
}

bool HammerMode() {
  for (auto& cell : GridManager::instance->cells) {
    if (cell->canHammer) return true;
  }
  return false;
}

// Now and then buys the hammer and taps a random stack; the bot plays on, so the strike lands 1.9 s
// later in the middle of whatever the board is doing then.
void MaybeStrike(hive::RandomSource& random) {
  if (random.RangeInt(0, 8) != 0) return;
  std::vector<CellController*> stacks;
  for (auto& cell : GridManager::instance->cells) {
    if (!cell->hexagons.empty()) stacks.push_back(cell.get());
  }
  if (stacks.empty() || !UiManager::instance) return;
  UiManager::instance->HammerRewarded();
  stacks[static_cast<size_t>(random.RangeInt(0, static_cast<int>(stacks.size())))]->OnMouseUpAsButton();
}

std::string Broken(int expectedTiles, int endsWithoutCheck) {
  if (TilesOnBoard() != expectedTiles) {
    return "tiles on board " + std::to_string(TilesOnBoard()) + ", expected " + std::to_string(expectedTiles);
  }
  for (auto& ref : GridManager::instance->cells) {
    const CellController& cell = *ref;
    if (cell.IsAction) return "cell " + cell.gameObject().name + " left busy";
    std::vector<TextureEnum> tiles;
    for (const HexagonController* h : cell.hexagons) tiles.push_back(h->texture);
    if (!cell.isLocked && tiles != cell.record()->CellContentList) {
      return "cell " + cell.gameObject().name + " record differs from its stack";
    }
  }
  const MergeTally& t = CellController::tally();
  if (t.routinesEnded - t.failChecks != endsWithoutCheck) return "a merge routine ended without a fail check";
  bool held = false;
  for (auto& stack : StackSpawner::instance->stacks) held = held || (stack && stack->IsPicked);
  if (InputManager::instance->blockPicking && !held) return "the picking lock is closed with no stack held";
  return {};
}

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
    // A handle, not an address: the next level's grid may take the memory of the last.
    hive::Ref<GridManager> grid;
    int baseline = 0;
    // Routines dropped with their scene at a reload end without a fail check; that is expected.
    int dropped = 0;
    std::string problem;
    hive::RandomSource random(seed);
    int hammered = 0;
    bot.onIdle = [&] {
      const MergeTally& t = CellController::tally();
      if (GridManager::instance.get() != grid.get()) {
        grid = GridManager::instance.get();
        baseline = TilesOnBoard() - t.tilesPlaced + t.tilesBlasted + t.tilesHammered;
        dropped = t.routinesEnded - t.failChecks;
      }
      hammered = t.tilesHammered;
      // While a hammer swings or its tiles shrink, the struck cell is still marked taken.
      if (HammerMode()) return;
      if (problem.empty()) problem = Broken(baseline + t.tilesPlaced - t.tilesBlasted - t.tilesHammered, dropped);
      ++rests;
      MaybeStrike(random);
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
