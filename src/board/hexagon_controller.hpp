#pragma once
#include <memory>

#include "board/color_info.hpp"
#include "board/texture_info.hpp"
#include "engine/engine.hpp"
#include "engine/render/material.hpp"

namespace stackhive {

// One tile. Its kind, `texture`, is what every match compares.
class HexagonController final : public hive::Component {
 public:
  ColorEnum color = ColorEnum::None;
  TextureEnum texture = TextureEnum::None;

  void Initialize(TextureEnum textureEnum, std::shared_ptr<hive::Material> material);
  TextureEnum GetTexture() const { return texture; }
  ColorEnum GetColor() const { return color; }
  // Shrinks away with a break and removes the tile.
  void DestroySelf();
};

}  // namespace stackhive
