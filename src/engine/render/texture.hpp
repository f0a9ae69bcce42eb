#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hive {

// An image for materials. Hosts that load by name leave `pixels` empty.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, rows bottom to top

  bool hasPixels() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace hive
