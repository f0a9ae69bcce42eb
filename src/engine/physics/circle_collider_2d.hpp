#pragma once
#include "engine/physics/collider_2d.hpp"

namespace hive {

// A circle; its radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  Shape2D ShapeAt(Vector2 center, Vector2 axisX, Vector2 scale) const override;
};

}  // namespace hive
