#include "board/info_manager.hpp"

#include "game/game_manager.hpp"

namespace stackhive {

int InfoManager::LayoutIndexFor(int stage, int layoutCount) {
  // Stage 1 and below take the first layout; testing before subtracting keeps INT_MIN from wrapping.
  if (layoutCount <= 0 || stage <= 1) return 0;
  const int i = stage - 1;
  return i > layoutCount - 1 ? i % layoutCount : i;
}

GridInfoAssigner* InfoManager::GetCurrentInfo() const {
  if (currentGridInfo.empty()) return nullptr;
  const int i = LayoutIndexFor(GameManager::GetTotalStagePlayed(), static_cast<int>(currentGridInfo.size()));
  return currentGridInfo[static_cast<size_t>(i)].get();
}

}  // namespace stackhive
