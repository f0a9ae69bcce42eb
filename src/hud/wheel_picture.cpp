/*
 * Finds the wheel's colour at a point from its distance and angle about the centre, and averages
 * nine such points for each pixel to soften the edges. A picture of a chosen size and the shared
 * sprite both go through the same pixel loop.
 */
#include "hud/wheel_picture.hpp"

#include <algorithm>
#include <cmath>

namespace stackhive {

namespace {

namespace Mathf = hive::Mathf;
using hive::Color;

constexpr Color kRim = Color::FromHex(0x2B2D42);

// The colour at a point of the wheel, p in [-1, 1] on both axes; transparent outside.
Color WheelAt(float x, float y) {
  const float d = std::hypot(x, y);
  if (d > 0.98f) return Color(0, 0, 0, 0);
  if (d > 0.9f) return kRim;
  if (d < 0.12f) return Color::white();
  if (d < 0.16f) return kRim;
  const float segmentDegrees = 360.0f / kWheelSegments;
  // Degrees anticlockwise from the top, where segment 0 is centred.
  const float angle = Mathf::Repeat(std::atan2(y, x) * Mathf::Rad2Deg - 90.0f + segmentDegrees * 0.5f, 360.0f);
  // At (0.5, 0) the angle comes to 292.5, which is 22.5 degrees into segment 6, the middle of the
  // one on the right.
  const float intoSegment = Mathf::Repeat(angle, segmentDegrees);
  // Angle times radius is a length along the arc, so the white lines keep one width from hub to
  // rim.
  const float toBorder = std::min(intoSegment, segmentDegrees - intoSegment) * Mathf::Deg2Rad * d;
  if (toBorder < 0.014f) return Color::white();
  // The remainder keeps the index inside the table should rounding bring the angle to a full 360.
  const int segment = static_cast<int>(angle / segmentDegrees) % kWheelSegments;
  const Color base = WheelColours()[static_cast<size_t>(segment)];
  // A little lighter towards the rim, as if lit from the front.
  return Color::Lerp(base, Color::white(), 0.12f * d);
}

}  // namespace

const std::array<Color, kWheelSegments>& WheelColours() {
  static constexpr std::array<Color, kWheelSegments> kColours = {
      Color::FromHex(0xC62835), Color::FromHex(0xF4A261), Color::FromHex(0xE9C46A), Color::FromHex(0x1A6B62),
      Color::FromHex(0x3A6A8A), Color::FromHex(0x6A4C93), Color::FromHex(0xB8236F), Color::FromHex(0x52B788)};
  return kColours;
}

namespace {

// The largest picture the renderer's atlas draws as painted.
constexpr int kWheelSpriteSize = 248;

std::vector<uint8_t> PaintWheelPixels(int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float n = static_cast<float>(size);
  constexpr int kSamples = 3;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n * 2 - 1;
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n * 2 - 1;
          const Color c = WheelAt(u, v);
          // Weighting by opacity keeps the clear samples, which are black, from darkening the
          // edge. With six of nine samples inside, the colour sum is divided by 6 and the alpha is
          // 6/9.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      rgba[at + 0] = Mathf::ToByte(a > 0 ? r / a : 0);
      rgba[at + 1] = Mathf::ToByte(a > 0 ? g / a : 0);
      rgba[at + 2] = Mathf::ToByte(a > 0 ? b / a : 0);
      rgba[at + 3] = Mathf::ToByte(a / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace

hive::SpriteData PaintWheel(int size) {
  // Zero and negative sizes become 8 too, so the pixel loop never divides by zero.
  const int w = std::max(size, 8);
  return {"wheel", w, w, PaintWheelPixels(w)};
}

std::shared_ptr<const hive::SpriteData> WheelSprite() {
  static const auto kSprite =
      hive::SpriteData::Square("wheel", kWheelSpriteSize, [] { return PaintWheelPixels(kWheelSpriteSize); });
  return kSprite;
}

}  // namespace stackhive
