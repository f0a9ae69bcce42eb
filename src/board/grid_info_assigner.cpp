/*
 * Keeps a layout object active until its first frame has passed, then switches it off, and lets
 * designed cells be appended to the layout's start records.
 */
#include "board/grid_info_assigner.hpp"

#include "merge/cell_controller.hpp"

namespace stackhive {

hive::Routine GridInfoAssigner::HideAfterFirstFrame() {
  co_await hive::NextFrame();
  gameObject().SetActive(false);
}

void GridInfoAssigner::AddToStartInfo(const CellController& selectedCell) {
  const hive::Vector2 c = selectedCell.GetCoordinates();
  const std::pair<int, int> coordinates{static_cast<int>(c.x), static_cast<int>(c.y)};
  for (const StartInfo& info : startInfos) {
    // A position already recorded keeps its first entry, and the key stays as it was.
    if (info.Coordinates == coordinates) return;
  }
  StartInfo info;
  info.Coordinates = coordinates;
  info.ContentInfo = selectedCell.contentInfo;
  info.isOpen = selectedCell.isOpen;
  startInfos.push_back(std::move(info));
  static constexpr std::string_view kChars = "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ0123456789";
  // A new random key replaces the old one whenever a cell is added.
  levelKey.clear();
  const int length = hive::Random::Range(15, 20);
  for (int i = 0; i < length; ++i) {
    levelKey.push_back(kChars[static_cast<size_t>(hive::Random::Range(0, static_cast<int>(kChars.size())))]);
  }
}

}  // namespace stackhive
