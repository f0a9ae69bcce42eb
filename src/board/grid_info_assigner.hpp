#pragma once
#include <string>
#include <vector>

#include "board/start_info.hpp"
#include "engine/engine.hpp"

namespace stackhive {

class CellController;

// One level layout, on its own object in the play scene.
class GridInfoAssigner : public hive::Component {
 public:
  std::vector<StartInfo> startInfos;
  int scoreToWin = 0;
  std::string levelKey;

  void Start() override { StartCoroutine(HideAfterFirstFrame()); }
  // Authoring: records a designed cell into this layout.
  void AddToStartInfo(const CellController& selectedCell);

 private:
  hive::Routine HideAfterFirstFrame();
};

}  // namespace stackhive
