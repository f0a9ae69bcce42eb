#include "platform/gl/tile_art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace hive::gl {
namespace {

constexpr const char* kKinds[] = {"tile_red", "tile_green", "tile_blue", "tile_yellow", "tile_purple"};

// The pixels the symbol covers (far from the plain corner colour, beyond any gloss), as a bit pattern.
std::string SymbolMask(const Texture& t) {
  std::string mask;
  for (size_t i = 0; i < t.pixels.size(); i += 4) {
    int farthest = 0;
    for (size_t c = 0; c < 3; ++c) farthest = std::max(farthest, std::abs(t.pixels[i + c] - t.pixels[c]));
    mask.push_back(farthest > 90 ? '1' : '0');
  }
  return mask;
}

TEST(TileArt, EveryKindHasItsOwnColourAndItsOwnSymbol) {
  std::set<std::string> masks;
  std::set<uint32_t> corners;
  for (const char* kind : kKinds) {
    const Texture art = PaintTileArt(kind, 64);
    ASSERT_TRUE(art.hasPixels()) << kind;
    EXPECT_EQ(art.name, kind);
    masks.insert(SymbolMask(art));
    corners.insert(static_cast<uint32_t>(art.pixels[0]) << 16 | static_cast<uint32_t>(art.pixels[1]) << 8 |
                   art.pixels[2]);
  }
  EXPECT_EQ(masks.size(), 5u);
  EXPECT_EQ(corners.size(), 5u);
}

TEST(TileArt, CornerShowsTheKindsColourAndTheCentreTheSymbol) {
  const Texture red = PaintTileArt("tile_red", 64);
  const TileLook look = TileLookFor("tile_red");
  EXPECT_NEAR(red.pixels[0] / 255.0, look.base.r, 0.02);
  EXPECT_NEAR(red.pixels[1] / 255.0, look.base.g, 0.02);
  const size_t centre = (32u * 64u + 32u) * 4u;
  EXPECT_GT(red.pixels[centre + 1], 200);
  EXPECT_EQ(red.pixels[centre + 3], 255);
}

// The sides repeat the symbol, so a player who cannot tell the colours apart can read a whole stack.
TEST(TileArt, TheSideStripCarriesEachKindsSymbolInAlphaOverItsPlainColour) {
  constexpr int kSize = 128;
  const int stripRows = static_cast<int>(kSize * kSideStrip);
  std::set<std::string> masks;
  for (const char* kind : kKinds) {
    const Texture art = PaintTileArt(kind, kSize);
    std::string mask;
    for (int y = 0; y < stripRows; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
        ASSERT_EQ(art.pixels[at], art.pixels[0]) << kind << ": the strip's colour is the plain kind colour";
        mask.push_back(art.pixels[at + 3] < 128 ? '1' : '0');
      }
    }
    EXPECT_NE(mask.find('1'), std::string::npos) << kind;
    masks.insert(mask);
    // Above the strip every pixel is opaque: the top face shows its mark in colour.
    for (size_t at = static_cast<size_t>(stripRows + 1) * kSize * 4 + 3; at < art.pixels.size(); at += 4) {
      ASSERT_EQ(art.pixels[at], 255) << kind;
    }
  }
  EXPECT_EQ(masks.size(), 5u);
}

TEST(TileArt, UnknownNamesGetPlainGrey) {
  const TileLook look = TileLookFor("something_else");
  EXPECT_EQ(look.symbol, TileSymbol::None);
  const Texture art = PaintTileArt("something_else", 16);
  EXPECT_EQ(art.pixels[0], art.pixels[1]);
  EXPECT_EQ(art.pixels[1], art.pixels[2]);
}

}  // namespace
}  // namespace hive::gl
