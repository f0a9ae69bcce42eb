/*
 * Counts the grid's tiles, buys hammer strikes at random and names the first piece of bookkeeping
 * that disagrees with the board. It works on the live singletons, so a scene with a grid must be
 * loaded first. A random test strikes between moves, then runs the rule check at rest, passing the
 * tile total it kept itself less the tiles blasted or hammered.
 */
#include "merge/board_invariants.hpp"

#include <vector>

#include "board/grid_manager.hpp"
#include "hud/ui_manager.hpp"
#include "merge/cell_controller.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive::test {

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

void MaybeStrike(hive::RandomSource& random, int odds) {
  // While a hammer is out, the first test short-circuits and no number is drawn. With odds of 5, a
  // draw of 0 out of 0 to 4 strikes.
  if (HammerMode() || random.RangeInt(0, odds) != 0) return;
  std::vector<CellController*> stacks;
  for (auto& cell : GridManager::instance->cells) {
    if (!cell->hexagons.empty()) stacks.push_back(cell.get());
  }
  // Checked before buying, because hammer mode ends only with a strike and would stay on with no
  // stack to hit.
  if (stacks.empty() || !UiManager::instance) return;
  UiManager::instance->HammerRewarded();
  stacks[static_cast<size_t>(random.RangeInt(0, static_cast<int>(stacks.size())))]->OnMouseUpAsButton();
}

std::string BrokenBoardRule(int expectedTiles, int endsWithoutCheck) {
  if (TilesOnBoard() != expectedTiles) {
    return "tiles on board " + std::to_string(TilesOnBoard()) + ", expected " + std::to_string(expectedTiles);
  }
  for (auto& ref : GridManager::instance->cells) {
    const CellController& cell = *ref;
    const std::string at = "cell " + cell.gameObject().name;
    if (cell.IsAction) return at + " left busy";
    if (cell.inTransfer()) return at + " left in a transfer";
    std::vector<TextureEnum> tiles;
    for (const HexagonController* h : cell.hexagons) tiles.push_back(h->texture);
    // Compares order as well as content, so the same tiles stacked differently also count as a
    // difference.
    if (!cell.isLocked && tiles != cell.record()->CellContentList) return at + " record differs from its stack";
    if (!cell.isLocked && cell.isOccupied != !tiles.empty()) return at + " occupied flag is wrong";
  }
  const MergeTally& t = CellController::tally();
  // With 12 routines ended, 11 fail checks and no drops expected, the message reports 1.
  if (t.routinesEnded - t.failChecks != endsWithoutCheck) {
    return std::to_string(t.routinesEnded - t.failChecks - endsWithoutCheck) +
           " merge routine(s) ended without a fail check";
  }
  if (StackSpawner::instance && InputManager::instance && InputManager::instance->blockPicking) {
    bool held = false;
    for (auto& stack : StackSpawner::instance->stacks) held = held || (stack && stack->IsPicked);
    if (!held) return "the picking lock is closed with no stack held";
  }
  return {};
}

}  // namespace stackhive::test
