#pragma once
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace hive {

class Canvas;
class RectTransform;

// Something a canvas draws over its RectTransform. With raycastTarget on it also catches the pointer,
// whatever its alpha.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour with the alpha of the panel groups above multiplied in, as drawn.
  Color drawColor() const;
};

}  // namespace hive
