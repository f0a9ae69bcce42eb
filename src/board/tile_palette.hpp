#pragma once
#include <array>

#include "board/texture_info.hpp"
#include "engine/math.hpp"

namespace stackhive {

// The mark painted on a tile. Play is the badge on a cell that a video opens, not a tile kind.
enum class TileSymbol { None, Circle, Triangle, Square, Diamond, Star, Play };

struct TileLook {
  hive::Color base;
  TileSymbol symbol = TileSymbol::None;
};

struct TilePaletteEntry {
  TextureEnum kind = TextureEnum::None;
  // The name the kind's picture and material go by.
  const char* artName = "";
  TileLook look;
};

// Every tile kind's colour and symbol, in kind order. Each kind has a symbol of its own, so the kinds
// can be told apart without their colours.
inline constexpr std::array<TilePaletteEntry, kTileKindCount> kTilePalette = {{
    {TextureEnum::Red, "tile_red", {hive::Color::FromHex(0xE8505B), TileSymbol::Circle}},
    {TextureEnum::Green, "tile_green", {hive::Color::FromHex(0x4CB944), TileSymbol::Triangle}},
    {TextureEnum::Blue, "tile_blue", {hive::Color::FromHex(0x3D7DD8), TileSymbol::Square}},
    {TextureEnum::Yellow, "tile_yellow", {hive::Color::FromHex(0xF5C542), TileSymbol::Diamond}},
    {TextureEnum::Purple, "tile_purple", {hive::Color::FromHex(0x9B5DE5), TileSymbol::Star}},
}};

// The look of a kind; None a neutral grey without a symbol.
TileLook TileLookOf(TextureEnum kind);

}  // namespace stackhive
