#pragma once
#include <memory>
#include <string>

#include "board/texture_info.hpp"
#include "board/tile_palette.hpp"
#include "engine/render/texture.hpp"

namespace stackhive {

// A tile's side is about 2.4 times as wide as it is high; the side strip's symbol is drawn for that
// face, so it keeps its true shape there.
inline constexpr float kSideAspect = 2.44f;

// Paints a tile's picture: its colour, a soft gloss towards the top left and its symbol in the
// middle; below hive::kHexPrismSideStrip of its height the strip for the sides, the plain colour
// with the symbol once more as coverage in alpha (opaque where there is no mark). Rows run bottom to
// top, RGBA8.
hive::Texture PaintTile(const TileLook& look, std::string name, int size = 128);

// The picture of a tile kind, 128 pixels square: the same object in every world, so a renderer
// uploads each picture once however often a scene loads. It is painted when its pixels are first read.
std::shared_ptr<hive::Texture> TileArt(TextureEnum kind);

}  // namespace stackhive
