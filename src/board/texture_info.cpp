/*
 * Converts tile kinds to names and back through one table.
 */
#include "board/texture_info.hpp"

#include <array>

namespace stackhive {

namespace {
// Indexed by the kind's value, so the order must match TextureEnum: Blue is 3 and kNames[3].
constexpr std::array<std::string_view, 6> kNames = {"None", "Red", "Green", "Blue", "Yellow", "Purple"};
}

std::string_view ToString(TextureEnum kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kNames.size() ? kNames[i] : "None";
}

std::optional<TextureEnum> TileKindFromString(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<TextureEnum>(i);
  }
  return std::nullopt;
}

}  // namespace stackhive
