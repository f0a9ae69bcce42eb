#pragma once
#include "engine/physics/collider_2d.hpp"

namespace hive {

// A rectangle that turns with the object about z and stretches with its scale.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

 protected:
  Shape2D ShapeAt(Vector2 center, Vector2 axisX, Vector2 scale) const override;
};

}  // namespace hive
