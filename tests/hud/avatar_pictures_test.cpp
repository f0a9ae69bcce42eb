#include "hud/avatar_pictures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace stackhive {
namespace {

constexpr int kAvatarSize = 40;

std::array<uint8_t, 4> PixelAt(const hive::SpriteData& s, float fx, float fy) {
  const size_t x = static_cast<size_t>(fx * static_cast<float>(s.width - 1));
  const size_t y = static_cast<size_t>(fy * static_cast<float>(s.height - 1));
  const size_t at = (y * static_cast<size_t>(s.width) + x) * 4;
  const std::vector<uint8_t>& rgba = s.rgba();
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Each avatar is a face on an opaque badge with clear corners, and no two badges share a colour, so
// that the player tells them apart at a glance.
TEST(AvatarPictures, EachIsAFaceOnABadgeOfItsOwnColour) {
  std::set<std::array<uint8_t, 4>> badges, faces;
  std::set<std::string> names;
  for (int i = 0; i < kAvatarCount; ++i) {
    SCOPED_TRACE(i);
    const hive::SpriteData s = PaintAvatarPicture(i, kAvatarSize);
    ASSERT_EQ(s.rgba().size(), static_cast<size_t>(kAvatarSize * kAvatarSize * 4));
    for (const auto& [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
      EXPECT_EQ(PixelAt(s, fx, fy)[3], 0) << "corner " << fx << ", " << fy;
    }
    // Below the chin, the badge; on the cheekbone, the face.
    const auto badge = PixelAt(s, 0.5f, 0.12f);
    EXPECT_EQ(badge[3], 255);
    badges.insert(badge);
    faces.insert(PixelAt(s, 0.5f, 0.3f));
    names.insert(s.name);
  }
  EXPECT_EQ(badges.size(), static_cast<size_t>(kAvatarCount));
  EXPECT_EQ(names.size(), static_cast<size_t>(kAvatarCount));
  EXPECT_GE(faces.size(), 4u);
}

// The outline is a band round the badge's edge: clear in the middle and at the corners, opaque on it.
TEST(AvatarPictures, TheOutlineIsARingJustOutsideTheBadge) {
  const hive::SpriteData s = PaintAvatarOutline(kAvatarSize);
  EXPECT_EQ(PixelAt(s, 0.5f, 0.5f)[3], 0);
  EXPECT_EQ(PixelAt(s, 0.0f, 0.0f)[3], 0);
  // The hexagon's flat top, 0.92 * sqrt(3) / 2 of the half size above the middle.
  EXPECT_GT(PixelAt(s, 0.5f, 0.5f + 0.5f * 0.8f)[3], 200);
}

}  // namespace
}  // namespace stackhive
