#pragma once
#include <string_view>

#include "engine/math.hpp"
#include "engine/render/texture.hpp"

namespace hive::gl {

// Play is the badge on a cell that a video opens, not a tile kind.
enum class TileSymbol { None, Circle, Triangle, Square, Diamond, Star, Play };

struct TileLook {
  Color base;
  TileSymbol symbol = TileSymbol::None;
};

// The colour and symbol a texture name stands for; unknown names get a neutral grey without a symbol.
TileLook TileLookFor(std::string_view textureName);
// Paints the picture for a tile kind: its colour, a soft gloss towards the top left and its symbol in
// the middle. Rows run bottom to top, RGBA8.
Texture PaintTileArt(std::string_view textureName, int size = 128);

}  // namespace hive::gl
