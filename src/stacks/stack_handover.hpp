#pragma once
#include <vector>

#include "board/hexagon_controller.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

// New tiles of these kinds, bottom first, stacked upwards from `base` (world).
std::vector<HexagonController*> MakeTiles(const std::vector<TextureEnum>& kinds, hive::Vector3 base);

// Whether a dropped stack may go to this cell.
inline bool CanTakeStack(const CellController& cell) { return !cell.isLocked && !cell.isOccupied; }

// A dropped stack's tiles join the cell: they settle into its stack over
// 0.3 s, "Drop" plays, the cell is taken and its merge routine starts 0.4 s later.
// `beforeOccupy` runs between the sound and the cell being marked taken.
void HandOverTiles(CellController& cell, const std::vector<HexagonController*>& tiles,
                   const std::function<void()>& beforeOccupy = {});

}  // namespace stackhive
