#pragma once
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_alignment.hpp"

namespace hive {

// A label on a canvas; the renderer picks the font. Labels let the pointer through unless asked,
// so that a label on a button or over the board never swallows a tap.
class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  // Line height in reference units.
  float fontSize = 40;
  TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace hive
