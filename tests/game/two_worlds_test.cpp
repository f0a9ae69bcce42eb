/*
 * Runs two or three headless games side by side and checks that managers, scores, save data,
 * tallies and layer names don't leak between them. The static accessors answer for whichever world
 * is current, so each look into a game goes through In, which makes that game's world current for
 * one call. Frames are stepped on the hosts directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/layers.hpp"
#include "game/gameplay_fixture.hpp"
#include "hud/economy_system.hpp"
#include "persist/save_data.hpp"
#include "platform/headless/headless_host.hpp"

namespace stackhive::test {
namespace {

// Two games in one process, each driven as its host would.
class TwoGames : public ::testing::Test {
 protected:
  hive::HeadlessHost first;
  // Declared last, so its world is the current one outside any scope; the last test relies on
  // this.
  hive::HeadlessHost second;

  void Load(hive::HeadlessHost& host) {
    GameplayValues values;
    values._gridSizeX = 3;
    values._gridSizeY = 3;
    values.BlastObjectiveAmount = 3;
    values.layouts = {LayoutData{30, "", {}}};
    const hive::World::Scope scope(host.world());
    host.world().scenes().SetBuildList(BuildList(values));
    host.world().scenes().LoadNow(kGameplaySceneIndex);
    // Still inside the scope: this first frame builds the board.
    host.StepFrame();
  }
  // The scope ends when f returns, so f should fetch what it needs and hand back a value or a
  // pointer.
  template <class F>
  auto In(hive::HeadlessHost& host, F f) {
    const hive::World::Scope scope(host.world());
    return f();
  }
};

TEST_F(TwoGames, EachKeepsItsOwnManagersScoreRecordAndCounts) {
  Load(first);
  Load(second);
  GameManager* a = In(first, [] { return GameManager::instance.get(); });
  GameManager* b = In(second, [] { return GameManager::instance.get(); });
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_FALSE(first.world().log().Contains("Duplicate singleton"));
  EXPECT_FALSE(second.world().log().Contains("Duplicate singleton"));

  // Four reds blast at a threshold of 3; the coin lands and the first game's score counts it.
  In(first, [] {
    GameManager::instance->StartGame();
    CellController& cell = *GridManager::instance->RecordAt({0, 0})->CellObject->GetComponent<CellController>();
    HandOverTiles(cell, MakeTiles({R, R, R, R}, cell.transform().position()));
    return 0;
  });
  // Both games are stepped equally, so the second one's zeros come from a running game and not
  // from a halted one.
  for (int i = 0; i < 240; ++i) {
    first.StepFrame();
    second.StepFrame();
  }
  EXPECT_GT(In(first, [] { return CanvasManager::instance->currentScore; }), 0);
  EXPECT_EQ(In(second, [] { return CanvasManager::instance->currentScore; }), 0);
  EXPECT_EQ(In(first, [] { return CellController::tally().tilesBlasted; }), 4);
  EXPECT_EQ(In(second, [] { return CellController::tally().tilesBlasted; }), 0);
  EXPECT_NE(In(first, [] { return &SaveData::Instance(); }), In(second, [] { return &SaveData::Instance(); }));

  // Layer names are a game's own too.
  In(first, [] { return hive::Layers::Define(20, "OnlyHere"); });
  EXPECT_EQ(In(first, [] { return hive::LayerMask::NameToLayer("OnlyHere"); }), 20);
  EXPECT_EQ(In(second, [] { return hive::LayerMask::NameToLayer("OnlyHere"); }), -1);
}

// The extra host is made last and destroyed first. The current world must then fall back to
// `second`, and `first` must keep its manager through 30 more frames.
TEST_F(TwoGames, OneEndingLeavesTheOtherPlaying) {
  auto doomed = std::make_unique<hive::HeadlessHost>();
  Load(first);
  Load(*doomed);
  doomed.reset();
  for (int i = 0; i < 30; ++i) first.StepFrame();
  EXPECT_TRUE(In(first, [] { return static_cast<bool>(GameManager::instance); }));
  EXPECT_EQ(&hive::World::current(), &second.world());
}

}  // namespace
}  // namespace stackhive::test
