#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/painted_image.hpp"

namespace hive {

// The pixels of a picture an image shows, made by the game at run time.
struct SpriteData : PaintedImage {
  using PaintedImage::PaintedImage;

  // width * height * 4 bytes, rows from the bottom.
  const std::vector<uint8_t>& rgba() const { return painted(); }
};

}  // namespace hive
