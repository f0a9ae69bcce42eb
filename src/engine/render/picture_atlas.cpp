#include "engine/render/picture_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"

namespace hive {

namespace {

// A picture scaled into a square of `size` pixels (bilinear), rows bottom to top as it came.
Texture ResampleSprite(const SpriteData& sprite, int size) {
  const size_t expected =
      static_cast<size_t>(std::max(sprite.width, 0)) * static_cast<size_t>(std::max(sprite.height, 0)) * 4;
  const std::vector<uint8_t>& rgba = sprite.rgba();
  if (sprite.width <= 0 || sprite.height <= 0 || rgba.size() < expected) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, sprite.width - 1);
    y = std::clamp(y, 0, sprite.height - 1);
    return static_cast<float>(
        rgba[(static_cast<size_t>(y) * static_cast<size_t>(sprite.width) + static_cast<size_t>(x)) * 4 +
             static_cast<size_t>(c)]);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx =
          (static_cast<float>(x) + 0.5f) * static_cast<float>(sprite.width) / static_cast<float>(size) - 0.5f;
      const float fy =
          (static_cast<float>(y) + 0.5f) * static_cast<float>(sprite.height) / static_cast<float>(size) - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
      for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y0, c) + (at(x0 + 1, y0, c) - at(x0, y0, c)) * tx;
        const float bottom = at(x0, y0 + 1, c) + (at(x0 + 1, y0 + 1, c) - at(x0, y0 + 1, c)) * tx;
        pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 +
               static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
      }
    }
  }
  return {sprite.name, size, size, std::move(pixels)};
}

}  // namespace

const PictureSlot* PictureAtlas::Find(const Image& image) { return image.sprite ? FindSprite(image.sprite) : nullptr; }

// Pictures go by the pictures themselves, not their names: a new one under an old name is a new
// picture. The atlas keeps each alive, so no later one can take its address.
const PictureSlot* PictureAtlas::FindSprite(const std::shared_ptr<const SpriteData>& sprite) {
  if (auto it = bySprite_.find(sprite.get()); it != bySprite_.end())
    return it->second.slot ? &*it->second.slot : nullptr;
  const float aspect =
      sprite->height > 0 ? static_cast<float>(sprite->width) / static_cast<float>(sprite->height) : 1.0f;
  const std::optional<PictureSlot> slot = Place(ResampleSprite(*sprite, kSlot - 2 * kMargin), aspect);
  if (!slot) Debug::LogWarning("no room or no pixels for picture '" + sprite->name + "'; it shows as a plain shape");
  SpritePlace& placed = bySprite_[sprite.get()];
  placed.sprite = sprite;
  placed.slot = slot;
  return placed.slot ? &*placed.slot : nullptr;
}

// Takes the next free slot for a painted picture; nothing when it has no pixels or the atlas is full.
std::optional<PictureSlot> PictureAtlas::Place(Texture art, float aspect) {
  if (!art.hasPixels() || used_ >= kSlots) return std::nullopt;
  constexpr int kPerRow = kSize / kSlot;
  const int x = (used_ % kPerRow) * kSlot + kMargin;
  const int y = (used_ / kPerRow) * kSlot + kMargin;
  ++used_;
  constexpr float inv = 1.0f / static_cast<float>(kSize);
  PictureSlot slot;
  slot.uv = {static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(x + art.width) * inv,
             static_cast<float>(y + art.height) * inv};
  slot.aspect = aspect;
  arrivals_.push_back({x, y, std::move(art)});
  return slot;
}

}  // namespace hive
