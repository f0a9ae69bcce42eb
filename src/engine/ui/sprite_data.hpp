#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hive {

// The pixels of a picture an image shows, made by the game at run time.
struct SpriteData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the bottom
};

}  // namespace hive
