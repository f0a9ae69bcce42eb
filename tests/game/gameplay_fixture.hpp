/*
 * Gives board tests a play scene on a 3 by 3 grid and short ways to arrange and read it. A test
 * first adjusts `values`, then calls Load or LoadWith, which hands those values to the build list
 * and runs the frame that builds the board. After that it starts the level, drops stacks and steps
 * frames until the board rests. The accessors go through the managers' static instances, so they
 * need a loaded scene.
 */
#pragma once
#include <vector>

#include "board/grid_manager.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "merge/cell_controller.hpp"
#include "scenes/build_list.hpp"
#include "stacks/stack_handover.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in stackhive rather than
// move into the test namespace.
inline void PrintTo(TextureEnum kind, std::ostream* os) { *os << ToString(kind); }
}  // namespace stackhive

namespace stackhive::test {

inline constexpr TextureEnum R = TextureEnum::Red;
inline constexpr TextureEnum G = TextureEnum::Green;
inline constexpr TextureEnum B = TextureEnum::Blue;
inline constexpr TextureEnum Y = TextureEnum::Yellow;
inline constexpr TextureEnum P = TextureEnum::Purple;
using Kinds = std::vector<TextureEnum>;

// The play scene in a headless world, with helpers to drop stacks and let the board settle.
class GameplayTest : public hive::test::WorldFixture {
 protected:
  GameplayValues values;

  void SetUp() override {
    CellController::ResetTally();
    values._gridSizeX = 3;
    values._gridSizeY = 3;
    values.layouts = {LayoutData{30, "", {}}};
  }

  // Loads the play scene and runs its first frame, which builds the board.
  void Load() {
    world().scenes().SetBuildList(BuildList(values));
    world().scenes().LoadNow(kGameplaySceneIndex);
    Frames(1);
  }
  // Replaces the whole layout list with one entry; a test that needs several layouts fills
  // `values.layouts` itself and calls Load.
  void LoadWith(std::vector<StartInfo> entries, int scoreToWin = 30) {
    values.layouts = {LayoutData{scoreToWin, "", std::move(entries)}};
    Load();
  }

  GameManager& game() { return *GameManager::instance; }
  GridManager& grid() { return *GridManager::instance; }
  // Dereferences the lookup unchecked, so x and y must name a cell of the grid, 0 to 2 by default.
  CellController& Cell(int x, int y) {
    return *grid().RecordAt({static_cast<float>(x), static_cast<float>(y)})->CellObject->GetComponent<CellController>();
  }
  Kinds Tiles(int x, int y) {
    Kinds k;
    for (const HexagonController* h : Cell(x, y).hexagons) k.push_back(h->texture);
    return k;
  }
  Kinds Record(int x, int y) {
    return grid().RecordAt({static_cast<float>(x), static_cast<float>(y)})->CellContentList;
  }

  // Runs no frames: the merge has yet to play out when this returns, so follow it with Settle or
  // Advance.
  void Place(int x, int y, const Kinds& kinds) {
    CellController& cell = Cell(x, y);
    HandOverTiles(cell, MakeTiles(kinds, cell.transform().position() + hive::Vector3(0, 1.2f, 0)));
  }
  void StartLevel() { game().StartGame(); }
  bool BoardIdle() const { return GridManager::instance->BoardAtRest(); }
  // Advances until no merge routine runs (and then a little more for coins to land).
  void Settle(double extra = 0) {
    // The cap of 3600 frames keeps a board that never comes to rest from hanging the test run.
    for (int i = 0; i < 60 * 60 && !BoardIdle(); ++i) Frames(1);
    Advance(extra);
  }

  static StartInfo Filled(int x, int y, Kinds kinds) {
    StartInfo s;
    s.Coordinates = {x, y};
    s.ContentInfo = std::move(kinds);
    return s;
  }
  static StartInfo Hole(int x, int y) {
    StartInfo s;
    s.Coordinates = {x, y};
    s.isOpen = false;
    return s;
  }
  static StartInfo ScoreLock(int x, int y, int score) {
    StartInfo s;
    s.Coordinates = {x, y};
    s.isLocked = true;
    s.unlockWithScore = true;
    s.scoreToUnlock = score;
    return s;
  }
  static StartInfo Stone(int x, int y) {
    StartInfo s;
    s.Coordinates = {x, y};
    s.isLocked = true;
    return s;
  }
};

}  // namespace stackhive::test
