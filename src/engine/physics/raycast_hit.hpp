#pragma once
#include "engine/math.hpp"

namespace hive {

class Collider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit length, facing the ray's origin
  float distance = 0;
  Collider* collider = nullptr;

  Transform* transform() const;
};

}  // namespace hive
