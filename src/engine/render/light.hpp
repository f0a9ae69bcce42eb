#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace hive {

enum class LightType { Directional, Point };

// A light; a directional one shines along its object's forward axis.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // point lights only
};

}  // namespace hive
