/*
 * Builds loose tiles and moves a stack's tiles into a cell. HandOverTiles settles the scales,
 * extends the cell's list, slides the tiles into place, then marks the cell occupied and starts
 * its transfer routine under a new chain.
 */
#include "stacks/stack_handover.hpp"

#include "engine/services/feedback.hpp"
#include "engine/tween/tweening.hpp"

namespace stackhive {

std::vector<HexagonController*> MakeTiles(const std::vector<TextureEnum>& kinds, hive::Vector3 base) {
  GridManager& grid = *GridManager::instance;
  std::vector<HexagonController*> tiles;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const hive::Vector3 at = base + hive::Vector3(0, grid.VERTICAL_PLACEMENT_OFFSET * static_cast<float>(i), 0);
    tiles.push_back(grid.CreateTile(grid.hexagonBlockPrefab, kinds[i], at, nullptr));
  }
  return tiles;
}

void HandOverTiles(CellController& cell, const std::vector<HexagonController*>& tiles,
                   const std::function<void()>& beforeOccupy) {
  hive::TweenScale(cell.transform(), 1.0f, 0.2f);
  for (HexagonController* h : cell.hexagons) hive::TweenScale(h->transform(), 1.0f, 0.2f);
  // New tiles rest on whatever the cell already holds, never inside it.
  const size_t below = cell.hexagons.size();
  CellController::tally().tilesPlaced += static_cast<int>(tiles.size());
  // `below` had to be read before this changes the list: two held tiles and a step of 0.2 send
  // three new ones to 0.4, 0.6 and 0.8.
  cell.UpdateHexagonsList(tiles);
  const float step = GridManager::instance->VERTICAL_PLACEMENT_OFFSET;
  for (size_t i = 0; i < tiles.size(); ++i) {
    hive::TweenLocalMove(tiles[i]->transform(), {0, step * static_cast<float>(below + i), 0}, 0.3f);
  }
  hive::Feedback::Play("Drop");
  // Runs before the cell is marked occupied and before its transfer starts.
  if (beforeOccupy) beforeOccupy();
  cell.isOccupied = true;
  cell.chain = CellController::NewChain();
  cell.StartCoroutine(cell.ControlTransfer(0.4f));
}

}  // namespace stackhive
