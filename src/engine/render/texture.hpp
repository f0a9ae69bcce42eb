#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/painted_image.hpp"

namespace hive {

// An image for materials. Hosts that load by name leave its pixels empty.
struct Texture : PaintedImage {
  using PaintedImage::PaintedImage;

  // RGBA8, rows bottom to top.
  const std::vector<uint8_t>& pixels() const { return painted(); }
  bool hasPixels() const {
    return width > 0 && height > 0 && pixels().size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

}  // namespace hive
