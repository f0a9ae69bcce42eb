#include "board/tile_painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh.hpp"

namespace stackhive {
namespace {

// The pixels the symbol covers (far from the plain corner colour, beyond any gloss), as a bit pattern.
std::string SymbolMask(const hive::Texture& t) {
  const std::vector<uint8_t>& pixels = t.pixels();
  std::string mask;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    int farthest = 0;
    for (size_t c = 0; c < 3; ++c) farthest = std::max(farthest, std::abs(pixels[i + c] - pixels[c]));
    mask.push_back(farthest > 90 ? '1' : '0');
  }
  return mask;
}

TEST(TilePainter, EveryKindHasItsOwnColourAndItsOwnSymbol) {
  std::set<std::string> masks;
  std::set<uint32_t> corners;
  for (const TilePaletteEntry& entry : kTilePalette) {
    const hive::Texture art = PaintTile(entry.look, entry.artName, 64);
    ASSERT_TRUE(art.hasPixels()) << entry.artName;
    masks.insert(SymbolMask(art));
    corners.insert(static_cast<uint32_t>(art.pixels()[0]) << 16 | static_cast<uint32_t>(art.pixels()[1]) << 8 |
                   art.pixels()[2]);
  }
  EXPECT_EQ(masks.size(), kTilePalette.size());
  EXPECT_EQ(corners.size(), kTilePalette.size());
}

// The scene's tiles wear TileArt: each kind must get its own palette entry's picture.
TEST(TilePainter, EachKindsPictureShowsThatKindsColour) {
  for (const TilePaletteEntry& entry : kTilePalette) {
    const std::shared_ptr<hive::Texture> art = TileArt(entry.kind);
    ASSERT_NE(art, nullptr) << entry.artName;
    ASSERT_TRUE(art->hasPixels()) << entry.artName;
    EXPECT_NEAR(art->pixels()[0] / 255.0, entry.look.base.r, 0.02) << entry.artName;
    EXPECT_NEAR(art->pixels()[1] / 255.0, entry.look.base.g, 0.02) << entry.artName;
    EXPECT_NEAR(art->pixels()[2] / 255.0, entry.look.base.b, 0.02) << entry.artName;
    const hive::Texture painted = PaintTile(entry.look, entry.artName);
    EXPECT_EQ(art->name, painted.name);
    EXPECT_EQ(art->width, painted.width);
    EXPECT_TRUE(art->pixels() == painted.pixels()) << entry.artName << ": painted on first read as PaintTile paints it";
  }
}

TEST(TilePainter, TheCentreShowsTheSymbolInLightOverTheKindsColour) {
  const TileLook red = TileLookOf(TextureEnum::Red);
  const hive::Texture art = PaintTile(red, "red", 64);
  const size_t centre = (32u * 64u + 32u) * 4u;
  EXPECT_GT(art.pixels()[centre + 1], 200) << "the green channel, low in the red, is lifted by the white mark";
  EXPECT_EQ(art.pixels()[centre + 3], 255);
}

// The sides repeat the symbol, so a player who cannot tell the colours apart can read a whole stack.
TEST(TilePainter, TheSideStripCarriesEachKindsSymbolInAlphaOverItsPlainColour) {
  constexpr int kSize = 128;
  const int stripRows = static_cast<int>(kSize * hive::kHexPrismSideStrip);
  std::set<std::string> masks;
  for (const TilePaletteEntry& entry : kTilePalette) {
    const hive::Texture art = PaintTile(entry.look, entry.artName, kSize);
    const std::vector<uint8_t>& pixels = art.pixels();
    std::string mask;
    for (int y = 0; y < stripRows; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
        ASSERT_EQ(pixels[at], pixels[0]) << entry.artName << ": the strip's colour is the plain kind colour";
        mask.push_back(pixels[at + 3] < 128 ? '1' : '0');
      }
    }
    EXPECT_NE(mask.find('1'), std::string::npos) << entry.artName;
    masks.insert(mask);
    // Above the strip every pixel is opaque: the top face shows its mark in colour.
    for (size_t at = static_cast<size_t>(stripRows + 1) * kSize * 4 + 3; at < pixels.size(); at += 4) {
      ASSERT_EQ(pixels[at], 255) << entry.artName;
    }
  }
  EXPECT_EQ(masks.size(), kTilePalette.size());
}

TEST(TilePainter, AKindlessTileIsPlainGrey) {
  const TileLook look = TileLookOf(TextureEnum::None);
  EXPECT_EQ(look.symbol, TileSymbol::None);
  const hive::Texture art = PaintTile(look, "none", 16);
  EXPECT_EQ(art.pixels()[0], art.pixels()[1]);
  EXPECT_EQ(art.pixels()[1], art.pixels()[2]);
  EXPECT_EQ(SymbolMask(art).find('1'), std::string::npos);
}

// The badge on a cell that a video opens points right, as a play symbol does.
TEST(TilePainter, ThePlayBadgePointsRight) {
  const hive::Texture art = PaintTile({hive::Color::FromHex(0x2B2D42), TileSymbol::Play}, "badge", 64);
  const auto light = [&](int x, int y) {
    return art.pixels()[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
  };
  // Its tall edge stands left of the middle and its point lies right, so well above the middle only
  // the left is marked.
  EXPECT_GT(light(27, 38), 150);
  EXPECT_LT(light(37, 38), 100);
}

}  // namespace
}  // namespace stackhive
