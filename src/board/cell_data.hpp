#pragma once
#include <vector>

#include "board/texture_info.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace stackhive {

// The grid plan's record of one board position, holes included.
struct CellData {
  int PosX = 0;
  int PosY = 0;
  bool isOpen = false;
  bool isLocked = false;
  bool unlockWithScore = false;
  bool unlockWithAd = false;
  int scoreToUnlock = 0;
  // Kinds of the tiles on the cell, bottom first, kept in step with its stack.
  std::vector<TextureEnum> CellContentList;
  hive::Ref<hive::GameObject> CellObject;
};

}  // namespace stackhive
