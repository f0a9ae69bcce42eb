#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/texture.hpp"

namespace hive {

class Image;
struct SpriteData;

// Where a picture sits in the atlas's texture, and its width / height.
struct PictureSlot {
  std::array<float, 4> uv{};
  float aspect = 1;
};

// A picture resampled into its slot, at (x, y) pixels from the atlas's first row, for a backend to
// copy into its texture.
struct PlacedPicture {
  int x = 0, y = 0;
  Texture pixels;
};

// The images' pictures share one texture of kSize pixels a side, a square slot each with a margin,
// so the whole interface stays one draw.
class PictureAtlas {
 public:
  // Room for 64 pictures: a run that visits every screen shows more than 20.
  static constexpr int kSize = 2048;
  static constexpr int kSlot = 256;
  static constexpr int kMargin = 4;
  static constexpr int kSlots = (kSize / kSlot) * (kSize / kSlot);

  // The slot an image's sprite occupies, resampled into it on first sight. Null when there is nothing
  // to show (the image draws as a shape), with one warning per picture that has no pixels.
  const PictureSlot* Find(const Image& image);
  // The same for a picture handed over without an image.
  const PictureSlot* FindSprite(const std::shared_ptr<const SpriteData>& sprite);
  // The pictures placed since the last ClearArrivals, in the order they came.
  const std::vector<PlacedPicture>& arrivals() const { return arrivals_; }
  void ClearArrivals() { arrivals_.clear(); }

 private:
  struct SpritePlace {
    std::shared_ptr<const SpriteData> sprite;
    std::optional<PictureSlot> slot;
  };
  std::optional<PictureSlot> Place(Texture art, float aspect);

  int used_ = 0;
  std::map<const SpriteData*, SpritePlace> bySprite_;
  std::vector<PlacedPicture> arrivals_;
};

}  // namespace hive
