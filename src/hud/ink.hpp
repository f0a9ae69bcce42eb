#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math.hpp"

namespace stackhive {

// The dark ink of the game's text and signs.
inline constexpr hive::Color kInk = hive::Color::FromHex(0x2B2D42);

// How light a colour looks (relative luminance, sRGB), 0 black to 1 white.
inline float Luminance(hive::Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// How far apart two colours stand: (lighter + 0.05) / (darker + 0.05), from 1 to 21.
inline float ContrastRatio(hive::Color a, hive::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// White or the dark ink, whichever reads better on `back`.
inline hive::Color InkFor(hive::Color back) {
  return ContrastRatio(hive::Color::white(), back) >= ContrastRatio(kInk, back) ? hive::Color::white() : kInk;
}

}  // namespace stackhive
