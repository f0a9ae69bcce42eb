/*
 * Paints the UI pictures at one small size and checks the resulting RGBA bytes directly, with no
 * stored reference images. A table pairs pictures with their expected sprite names and drives the
 * first two tests, which check colour, opacity and distinct silhouettes. The last test measures
 * the cash and coin pictures along their middle lines.
 */
#include "hud/ui_pictures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace stackhive {
namespace {

constexpr int kSize = 64;

// Takes fractions from 0 to 1. Scaling by size minus one keeps 1.0 on the last pixel: at 64 wide,
// 0.5 gives 31.5, cut to column 31. The final + 3 picks alpha out of the four RGBA bytes.
uint8_t AlphaAt(const hive::SpriteData& s, float fx, float fy) {
  const int x = static_cast<int>(fx * static_cast<float>(s.width - 1));
  const int y = static_cast<int>(fy * static_cast<float>(s.height - 1));
  return s.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4 + 3];
}

struct Case {
  UiPicture picture;
  const char* name;
};
// A picture missing from this table is skipped by both loops over it.
constexpr Case kCases[] = {
    {UiPicture::Coin, "coin"},       {UiPicture::Cash, "cash"},   {UiPicture::Hive, "hive"},
    {UiPicture::Lock, "lock"},       {UiPicture::Play, "play"},   {UiPicture::Hand, "hand"},
    {UiPicture::Diamond, "diamond"}, {UiPicture::Star, "star"},   {UiPicture::Gift, "gift"},
    {UiPicture::Needle, "needle"},   {UiPicture::Chest, "chest"}, {UiPicture::OpenChest, "open-chest"},
    {UiPicture::Tick, "tick"},       {UiPicture::HexNode, "hex"}};

// Images tint their pictures with their own colour, as they do plain shapes: only shades of white
// keep the tint true.
TEST(UiPictures, EachIsShadesOfWhiteWithClearCornersAndAnOpaqueMiddle) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const hive::SpriteData s = PaintUiPicture(c.picture, kSize);
    ASSERT_EQ(s.width, kSize);
    ASSERT_EQ(s.height, kSize);
    const std::vector<uint8_t>& rgba = s.rgba();
    ASSERT_EQ(rgba.size(), static_cast<size_t>(kSize * kSize * 4));
    EXPECT_EQ(s.name, c.name);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      ASSERT_EQ(rgba[i], rgba[i + 1]) << "pixel " << i / 4;
      ASSERT_EQ(rgba[i + 1], rgba[i + 2]) << "pixel " << i / 4;
    }
    for (const auto& [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
      EXPECT_EQ(AlphaAt(s, fx, fy), 0) << "corner " << fx << ", " << fy;
    }
    EXPECT_EQ(AlphaAt(s, 0.5f, 0.5f), 255);
  }
}

TEST(UiPictures, EachHasAShapeOfItsOwn) {
  // The set drops equal masks, so two pictures with the same silhouette leave it smaller than the
  // table, even if their shades differ.
  std::set<std::string> masks;
  for (const Case& c : kCases) {
    const hive::SpriteData s = PaintUiPicture(c.picture, kSize);
    std::string mask;
    const std::vector<uint8_t>& rgba = s.rgba();
    for (size_t i = 3; i < rgba.size(); i += 4) mask.push_back(rgba[i] > 128 ? '1' : '0');
    masks.insert(mask);
  }
  EXPECT_EQ(masks.size(), std::size(kCases));
}

// The wallet's notes lie wide, the coin is round.
TEST(UiPictures, TheNotesAreWiderThanHighAndTheCoinIsRound) {
  // Counts the pixels more than half opaque along the middle row or column; gaps are left out, not
  // bridged.
  const auto extent = [](const hive::SpriteData& s, bool across) {
    int count = 0;
    for (int i = 0; i < s.width; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(s.width - 1);
      count += (across ? AlphaAt(s, f, 0.5f) : AlphaAt(s, 0.5f, f)) > 128;
    }
    return count;
  };
  const hive::SpriteData cash = PaintUiPicture(UiPicture::Cash, kSize);
  EXPECT_GT(extent(cash, true), extent(cash, false) + kSize / 4);
  const hive::SpriteData coin = PaintUiPicture(UiPicture::Coin, kSize);
  EXPECT_NEAR(extent(coin, true), extent(coin, false), 1);
  // At size 64 this is pixel (7, 7), about 34.6 pixels from the centre at 31.5, beyond a 32-pixel
  // radius.
  EXPECT_LT(AlphaAt(coin, 0.12f, 0.12f), 128) << "inside its square but outside its rim";
}

}  // namespace
}  // namespace stackhive
