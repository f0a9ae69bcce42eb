/*
 * Looks a kind up in the palette, with a fallback for unlisted values.
 */
#include "board/tile_palette.hpp"

namespace stackhive {

TileLook TileLookOf(TextureEnum kind) {
  for (const TilePaletteEntry& entry : kTilePalette) {
    if (entry.kind == kind) return entry.look;
  }
  return {hive::Color(0.8f, 0.8f, 0.8f), TileSymbol::None};
}

}  // namespace stackhive
