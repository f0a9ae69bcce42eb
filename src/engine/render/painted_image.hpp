#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/deferred.hpp"

namespace hive {

// An image the game makes at run time, RGBA8 with rows bottom to top. Its name and size are known
// from the start; its pixels are handed over, or come from a painter that runs the first time
// anything reads them, so an image that nothing shows is never painted.
struct PaintedImage {
  // Makes width * height * 4 bytes.
  using Painter = Deferred<std::vector<uint8_t>>::Maker;

  PaintedImage() = default;
  PaintedImage(std::string imageName, int pixelsWide, int pixelsHigh, std::vector<uint8_t> rgba)
      : name(std::move(imageName)), width(pixelsWide), height(pixelsHigh), pixels_(std::move(rgba)) {}
  // Painted on its first read, once, whichever thread reads first.
  PaintedImage(std::string imageName, int pixelsWide, int pixelsHigh, Painter paint)
      : name(std::move(imageName)), width(pixelsWide), height(pixelsHigh), pixels_(std::move(paint)) {}

  std::string name;
  int width = 0;
  int height = 0;

 protected:
  // The painter runs here if it has not yet.
  const std::vector<uint8_t>& painted() const { return pixels_.get(); }

 private:
  Deferred<std::vector<uint8_t>> pixels_;
};

}  // namespace hive
