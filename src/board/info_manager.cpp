#include "board/info_manager.hpp"

#include "game/game_manager.hpp"

namespace stackhive {

int InfoManager::LayoutIndexFor(int stage, int layoutCount) {
  int i = stage - 1;
  if (i > layoutCount - 1) i = i % layoutCount;
  if (i < 0) i = 0;
  return i;
}

GridInfoAssigner* InfoManager::GetCurrentInfo() const {
  if (currentGridInfo.empty()) return nullptr;
  const int i = LayoutIndexFor(GameManager::GetTotalStagePlayed(), static_cast<int>(currentGridInfo.size()));
  return currentGridInfo[static_cast<size_t>(i)].get();
}

}  // namespace stackhive
