/*
 * Finds a graphic's rect and canvas afresh on each call, and multiplies the group alpha into a
 * copy of its colour, leaving `color` unchanged.
 */
#include "engine/ui/graphic.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hive {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

Color Graphic::drawColor() const {
  Color c = color;
  c.a *= CanvasGroup::AlphaFor(gameObject());
  return c;
}

}  // namespace hive
