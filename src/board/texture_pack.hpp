#pragma once
#include <memory>
#include <vector>

#include "board/color_info.hpp"
#include "board/texture_info.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace stackhive {

struct TexturePackInfo {
  TextureEnum SelectedTextureEnum = TextureEnum::None;
  std::shared_ptr<hive::Texture> texture;
  std::shared_ptr<hive::Material> colorMat;
};

// The tile catalogue: the art of each tile kind.
struct TexturePack {
  std::vector<TexturePackInfo> HexagonTextureInfo;

  // Position of the first entry for `kind`, 999 when there is none.
  int GetTextureEnumIndex(TextureEnum kind) const;
  // A new material of its own for a tile of `kind`, copied from `base`.
  std::shared_ptr<hive::Material> MaterialFor(TextureEnum kind, const hive::Material& base) const;
};

}  // namespace stackhive
