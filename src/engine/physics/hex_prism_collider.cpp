#include "engine/physics/hex_prism_collider.hpp"

#include <array>

namespace hive {

namespace {
constexpr float kSqrt3Half = 0.866025403784438647f;  // sqrt(3) / 2

// Outward normals of three of the six sides, at 30, 90 and 150 degrees from +x towards +z.
constexpr std::array<Vector3, 3> kSideNormals = {Vector3{kSqrt3Half, 0, 0.5f}, Vector3{0, 0, 1},
                                                 Vector3{-kSqrt3Half, 0, 0.5f}};
}  // namespace

void HexPrismCollider::ClipToShape(RaySpan& span) const {
  span.ClipSlab(Vector3::up(), -height * 0.5f, height * 0.5f);
  const float apothem = radius * kSqrt3Half;
  for (const Vector3& n : kSideNormals) span.ClipSlab(n, -apothem, apothem);
}

}  // namespace hive
