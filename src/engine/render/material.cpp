/*
 * Keeps named textures in a map and mirrors the main one in its own pointer; SetTexture writes
 * both, so they stay in step.
 */
#include "engine/render/material.hpp"

namespace hive {

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  // Copied rather than moved, since the slot below still needs it; a null clears the mirror too.
  if (property == kMainTexture) main_ = texture;
  if (!texture) {
    if (auto it = textures_.find(property); it != textures_.end()) textures_.erase(it);
    return;
  }
  if (auto it = textures_.find(property); it != textures_.end()) {
    it->second = std::move(texture);
    return;
  }
  textures_.emplace(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it != textures_.end() ? it->second : nullptr;
}

bool Material::HasTexture(std::string_view property) const { return textures_.find(property) != textures_.end(); }

}  // namespace hive
