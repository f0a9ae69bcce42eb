#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/painted_image.hpp"

namespace hive {

// The pixels of a picture an image shows, made by the game at run time.
struct SpriteData : PaintedImage {
  using PaintedImage::PaintedImage;

  // A square picture `size` pixels a side, painted when its pixels are first read.
  static std::shared_ptr<const SpriteData> Square(std::string name, int size, Painter paint) {
    return std::make_shared<const SpriteData>(std::move(name), size, size, std::move(paint));
  }

  // width * height * 4 bytes, rows from the bottom.
  const std::vector<uint8_t>& rgba() const { return painted(); }
};

}  // namespace hive
