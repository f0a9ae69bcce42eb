#pragma once
#include <string_view>

#include "engine/render/texture.hpp"

namespace hive::gl {

// Paints a UI picture the game names by `spriteName`. The pictures are shades of white with soft
// edges, so an image's colour tints them the way it tints a plain shape. An unknown name gives a
// texture without pixels. Rows run bottom to top, RGBA8.
Texture PaintUiPicture(std::string_view name, int size = 128);

}  // namespace hive::gl
