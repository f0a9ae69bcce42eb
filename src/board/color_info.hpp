#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/material.hpp"

namespace stackhive {

// A second colour naming with its own order. Tiles carry it but nothing
// matches on it; the spawner only uses how many names it has.
struct ColorInfo {
  enum class ColorEnum : int32_t { None = 0, RED = 1, YELLOW = 2, BLUE = 3, PURPLE = 4, GREEN = 5 };
  static constexpr int kNameCount = 6;
};
using ColorEnum = ColorInfo::ColorEnum;

struct ColorPackInfo {
  ColorEnum SelectedColorEnum = ColorEnum::None;
  hive::Color HexColor = hive::Color::white();
  std::shared_ptr<hive::Material> colorMat;
};

struct ColorPack {
  std::vector<ColorPackInfo> HexagonColorInfo;
  int GetColorEnumIndex(ColorEnum colour) const;
};

}  // namespace stackhive
