#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hive {

// Pixels of a picture made at run time (the renderer loads named pictures itself).
struct SpriteData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the bottom
};

}  // namespace hive
