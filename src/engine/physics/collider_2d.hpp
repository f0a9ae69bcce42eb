#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics/shape_2d.hpp"

namespace hive {

// A shape in the world XY plane, placed by its object's world position,
// rotation about z and scale. While it is enabled on an active object, every
// component of its object hears OnTriggerEnter2D when it begins to overlap
// another 2D collider of some other object.
class Collider2D : public Component {
 public:
  Vector2 offset;  // in the object's local space

  Shape2D WorldShape() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The shape at a world centre, with the object's x axis and its x and y scale.
  virtual Shape2D ShapeAt(Vector2 center, Vector2 axisX, Vector2 scale) const = 0;
};

}  // namespace hive
