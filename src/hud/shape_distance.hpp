#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math.hpp"

namespace stackhive {

// Signed distances for painting pictures: negative inside the shape, positive outside.

// A rounded box of half size `half` and corner radius r.
inline float RoundedBox(hive::Vector2 p, hive::Vector2 half, float r) {
  const float qx = std::fabs(p.x) - half.x + r;
  const float qy = std::fabs(p.y) - half.y + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A distance-like measure to a flat-topped hexagon of circumradius r.
inline float Hexagon(hive::Vector2 p, float r) {
  const float x = std::fabs(p.x), y = std::fabs(p.y);
  const float apothem = r * std::sqrt(3.0f) * 0.5f;
  return std::max(y - apothem, (x * std::sqrt(3.0f) + y) * 0.5f - apothem);
}

}  // namespace stackhive
