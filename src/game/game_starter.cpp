#include "game/game_starter.hpp"

#include "engine/ui/image.hpp"
#include "game/game_manager.hpp"

namespace stackhive {

void GameStarter::OnPointerDown(const hive::PointerEventData&) {
  if (!ready) return;
  ready = false;
  GameManager::instance->StartGame();
  // From now on touches go to the board, not to this surface.
  if (auto* image = GetComponent<hive::Image>()) image->raycastTarget = false;
}

}  // namespace stackhive
