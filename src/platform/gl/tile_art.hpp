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

// The rows of a tile picture below this height (as a fraction of it) hold the picture for the tile's
// sides: the kind's colour, with the symbol once more as coverage in alpha (opaque where there is no
// mark), drawn for a side face about 2.4 times as wide as it is high. The top face never reaches them.
inline constexpr float kSideStrip = 0.11f;
inline constexpr float kSideAspect = 2.44f;

// The colour and symbol a texture name stands for; unknown names get a neutral grey without a symbol.
TileLook TileLookFor(std::string_view textureName);
// Paints the picture for a tile kind: its colour, a soft gloss towards the top left and its symbol in
// the middle, with the side strip below. Rows run bottom to top, RGBA8.
Texture PaintTileArt(std::string_view textureName, int size = 128);

}  // namespace hive::gl
