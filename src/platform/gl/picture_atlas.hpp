#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace hive {
class Image;
struct SpriteData;
struct Texture;
}  // namespace hive

namespace hive::gl {

// Where a picture sits in the atlas's texture, and its width / height.
struct PictureSlot {
  std::array<float, 4> uv{};
  float aspect = 1;
};

// The images' pictures share one texture, a square slot each with a margin, so the whole UI stays one
// draw. Needs a current OpenGL ES context for its whole life.
class PictureAtlas {
 public:
  // Room for 64 pictures: a run that visits every screen shows more than 20.
  static constexpr int kSize = 2048;
  static constexpr int kSlot = 256;
  static constexpr int kMargin = 4;
  static constexpr int kSlots = (kSize / kSlot) * (kSize / kSlot);

  PictureAtlas();
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // The slot an image's sprite occupies, resampled into it on first sight. Null when there is nothing
  // to show (the image draws as a shape), with one warning per picture that has no pixels.
  const PictureSlot* Find(const Image& image);
  // The same for a picture handed over without an image.
  const PictureSlot* FindSprite(const std::shared_ptr<const SpriteData>& sprite);
  // Binds the texture to the active unit, first remaking its smaller copies if pictures arrived.
  void Bind();

 private:
  struct SpritePlace {
    std::shared_ptr<const SpriteData> sprite;
    std::optional<PictureSlot> slot;
  };
  std::optional<PictureSlot> Place(const Texture& art, float aspect);

  uint32_t texture_ = 0;
  int used_ = 0;
  bool stale_ = false;
  std::map<const SpriteData*, SpritePlace> bySprite_;
};

}  // namespace hive::gl
