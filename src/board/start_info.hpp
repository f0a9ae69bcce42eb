#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/texture_info.hpp"

namespace stackhive {

// One cell of a layout that differs from an open, unlocked, empty cell.
struct StartInfo {
  std::pair<int, int> Coordinates{0, 0};
  std::vector<TextureEnum> ContentInfo;
  bool isOpen = true;
  bool isLocked = false;
  bool unlockWithAd = false;
  bool unlockWithScore = false;
  int scoreToUnlock = 0;
};

// A level layout as designers write it, before it becomes a scene object.
struct LayoutData {
  int scoreToWin = 0;
  std::string levelKey;
  std::vector<StartInfo> startInfos;
};

}  // namespace stackhive
