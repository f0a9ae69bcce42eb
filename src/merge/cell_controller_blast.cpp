// The blast of a cell's top run.
#include "engine/services/feedback.hpp"
#include "hud/coins_manager.hpp"
#include "hud/score_popups.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

// A blast pops, and counts towards its drop's combo.
void CellController::AnnounceBlast() const {
  hive::Feedback::Vibrate(hive::Vibration::Pop);
  if (ScorePopups::instance) ScorePopups::instance->CountBlast(chain);
}

hive::Routine CellController::BlastSelectedHexList(std::vector<hive::Ref<HexagonController>> hexList) {
  const int hexCount = hexList.size() > 10 ? static_cast<int>(hexList.size()) : 10;
  const hive::Vector3 hexPosition = hexList.front()->transform().position();
  blastCompleted = false;
  blasting_ = true;
  AnnounceBlast();
  for (const hive::Ref<HexagonController>& hex : hexList) {
    // A tile gone meanwhile has nothing left to shrink; the blast keeps its beat and pays in full.
    if (hex) hex->DestroySelf();
    co_await hive::WaitForSeconds(0.1f);
  }
  co_await hive::WaitForSeconds(0.1f);
  if (CoinsManager::Instance) CoinsManager::Instance->AddCoins(hexPosition + hive::Vector3(0, 0.5f, 0), 1, hexCount);
  if (ScorePopups::instance) ScorePopups::instance->Show(GetVerticalPosForHex(), hexCount);
  blasting_ = false;
  blastCompleted = true;
}

}  // namespace stackhive
