#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math.hpp"
#include "engine/render/texture.hpp"

namespace hive {

// How a surface looks: a shader, a colour and named textures. Copying gives an
// independent material whose colour and texture slots can change on their own;
// the textures themselves are shared.
class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(std::string shaderName, std::string materialName = {})
      : name(std::move(materialName)), shader(std::move(shaderName)) {}

  std::string name;
  std::string shader;
  Color color = Color::white();

  // A null texture empties the slot.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasTexture(std::string_view property) const;
  // Kept beside the slots, so that a renderer reads it every frame without a lookup by name.
  const std::shared_ptr<Texture>& mainTexture() const { return main_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::shared_ptr<Texture> main_;
};

}  // namespace hive
