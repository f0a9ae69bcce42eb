// The blast check and the blast of a cell's top run.
#include "game/game_manager.hpp"
#include "hud/coins_manager.hpp"
#include "hud/score_popups.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

bool CellController::ShowsTexture(const CellData& r, TextureEnum t) const {
  if (!r.isOpen || r.CellContentList.empty() || !r.CellObject) return false;
  const auto* cell = r.CellObject->GetComponent<CellController>();
  return cell != nullptr && !cell->hexagons.empty() && cell->TopTexture() == t;
}

bool CellController::IsThereBlast() {
  const int N = GameManager::instance->BlastObjectiveAmount;
  const TextureEnum t = TopTexture();
  GridManager& grid = *GridManager::instance;
  const std::vector<hive::Vector2> neighbours = grid.GetNeighboursCoordinates(_coordinates);
  bool result = false;
  const bool pure = IsPure();
  if (pure && static_cast<int>(hexagons.size()) >= N) {
    for (const hive::Vector2 n : neighbours) {
      const CellData& r = *grid.RecordAt(n);
      if (ShowsTexture(r, t)) {
        canBlast = false;
        return false;
      }
      if (r.isOpen && !r.CellContentList.empty()) {
        canBlast = true;
        result = true;
      }
    }
  }
  if (!pure) {
    for (const hive::Vector2 n : neighbours) {
      if (ShowsTexture(*grid.RecordAt(n), t)) {
        canBlast = false;
        return false;
      }
    }
  }
  if (hexagons.size() < 2) return result;
  int below = 0;
  for (size_t k = hexagons.size() - 1; k-- > 0 && hexagons[k]->texture == t;) ++below;
  canBlast = below >= N;
  return canBlast;
}

hive::Routine CellController::BlastSelectedHexList(std::vector<HexagonController*> hexList) {
  const int hexCount = hexList.size() > 10 ? static_cast<int>(hexList.size()) : 10;
  const hive::Vector3 hexPosition = hexList.front()->transform().position();
  blastCompleted = false;
  blasting_ = true;
  for (HexagonController* hex : hexList) {
    hex->DestroySelf();
    co_await hive::WaitForSeconds(0.1f);
  }
  co_await hive::WaitForSeconds(0.1f);
  if (CoinsManager::Instance) CoinsManager::Instance->AddCoins(hexPosition + hive::Vector3(0, 0.5f, 0), 1, hexCount);
  if (ScorePopups::instance) ScorePopups::instance->Show(GetVerticalPosForHex(), hexCount);
  blasting_ = false;
  blastCompleted = true;
}

}  // namespace stackhive
