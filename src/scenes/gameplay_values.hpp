#pragma once
#include <string>
#include <vector>

#include "board/start_info.hpp"

namespace stackhive {

// What the scene editor holds for "PokerGameplay": sizes, thresholds, timings.
struct GameplayValues {
  int BlastObjectiveAmount = 9;
  int _gridSizeX = 5;
  int _gridSizeY = 7;
  float VERTICAL_PLACEMENT_OFFSET = 0.2f;
  int maxCoins = 16;
  float minAnimDuration = 0.6f;
  float maxAnimDuration = 1.2f;
  float spread = 40;
  std::vector<int> scoreTresholds = {60, 150};
  float cameraBlend = 1.0f;
  // The designer's layouts, from assets/levels.json unless replaced.
  std::vector<LayoutData> layouts;

  // Sets a value by its name from text; returns an error message, empty on success.
  std::string Set(const std::string& name, const std::string& value);
};

}  // namespace stackhive
