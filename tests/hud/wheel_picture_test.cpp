// The wheel's picture: the prizes and pegs are placed on the understanding that segment 0 is centred
// on the top and the others follow anticlockwise, 45 degrees apart.
#include "hud/wheel_picture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace stackhive {
namespace {

TEST(WheelPicture, EachSegmentShowsItsColourWhereTheWheelPutsItAndTheCornersAreClear) {
  constexpr int kWheelSize = 96;
  const hive::SpriteData wheel = PaintWheel(kWheelSize);
  ASSERT_EQ(wheel.rgba().size(), static_cast<size_t>(kWheelSize * kWheelSize * 4));
  const auto at = [&](float x, float y) {
    const int px = static_cast<int>((x + 1) * 0.5f * kWheelSize);
    const int py = static_cast<int>((y + 1) * 0.5f * kWheelSize);
    return &wheel.rgba()[(static_cast<size_t>(py) * kWheelSize + static_cast<size_t>(px)) * 4];
  };
  for (int k = 0; k < kWheelSegments; ++k) {
    SCOPED_TRACE("segment " + std::to_string(k));
    const float angle = (90.0f + 45.0f * static_cast<float>(k)) * hive::Mathf::Deg2Rad;
    const uint8_t* px = at(0.6f * std::cos(angle), 0.6f * std::sin(angle));
    const hive::Color c = WheelColours()[static_cast<size_t>(k)];
    EXPECT_NEAR(px[0], c.r * 255, 25);
    EXPECT_NEAR(px[1], c.g * 255, 25);
    EXPECT_NEAR(px[2], c.b * 255, 25);
    EXPECT_EQ(px[3], 255);
  }
  EXPECT_EQ(at(-1, -1)[3], 0);
  EXPECT_EQ(at(0.99f, 0.99f)[3], 0);
}

}  // namespace
}  // namespace stackhive
