/*
 * Finds catalogue entries by linear search, the first match winning, and builds tile materials
 * from them.
 */
#include "board/texture_pack.hpp"

namespace stackhive {

int TexturePack::GetTextureEnumIndex(TextureEnum kind) const {
  for (size_t i = 0; i < HexagonTextureInfo.size(); ++i) {
    if (HexagonTextureInfo[i].SelectedTextureEnum == kind) return static_cast<int>(i);
  }
  return 999;
}

std::shared_ptr<hive::Material> TexturePack::MaterialFor(TextureEnum kind, const hive::Material& base) const {
  // A copy, so setting the texture below leaves the base unchanged.
  auto material = std::make_shared<hive::Material>(base);
  const int index = GetTextureEnumIndex(kind);
  // In a catalogue of under 1000 entries, 999 fails this test and the material keeps the base's
  // texture.
  if (index >= 0 && index < static_cast<int>(HexagonTextureInfo.size())) {
    material->SetTexture(hive::Material::kMainTexture, HexagonTextureInfo[static_cast<size_t>(index)].texture);
  }
  return material;
}

int ColorPack::GetColorEnumIndex(ColorEnum colour) const {
  for (size_t i = 0; i < HexagonColorInfo.size(); ++i) {
    if (HexagonColorInfo[i].SelectedColorEnum == colour) return static_cast<int>(i);
  }
  return 999;
}

}  // namespace stackhive
