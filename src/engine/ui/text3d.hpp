#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/text_alignment.hpp"

namespace hive {

// Text shown in the 3D scene at its object's pose, not on a canvas.
class Text3D : public Component {
 public:
  std::string text;
  // Line height in world units.
  float fontSize = 1;
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // Turns to face the camera instead of following the object's rotation.
  bool faceCamera = true;
};

}  // namespace hive
