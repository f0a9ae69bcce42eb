#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace stackhive {

struct TextureInfo {
  // The tile kind. The values matter: the spawner draws kinds 1 to its colour count.
  enum class TextureEnum : int32_t { None = 0, Red = 1, Green = 2, Blue = 3, Yellow = 4, Purple = 5 };
};
using TextureEnum = TextureInfo::TextureEnum;

inline constexpr int kTileKindCount = 5;

std::string_view ToString(TextureEnum kind);
// Kinds by their names ("Red", ...); "None" is not a kind a tile can have.
std::optional<TextureEnum> TileKindFromString(std::string_view name);

}  // namespace stackhive
