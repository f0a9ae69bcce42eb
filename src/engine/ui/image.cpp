/*
 * Fits a picture's proportions into a rect, centred, or returns the rect as it is when they are
 * unknown or need not be kept.
 */
#include "engine/ui/image.hpp"

namespace hive {

Rect Image::ContentRect(Rect rect, float pictureAspect) const {
  if (!preserveAspect || pictureAspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float rectAspect = rect.width / rect.height;
  // Aspect 2 in a 100 by 100 rect gives 100 by 50, moved in by 25 vertically.
  const float width = pictureAspect > rectAspect ? rect.width : rect.height * pictureAspect;
  const float height = pictureAspect > rectAspect ? rect.width / pictureAspect : rect.height;
  return {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
}

Rect Image::ContentRect(Rect rect) const {
  if (sprite == nullptr || sprite->height <= 0) return rect;
  return ContentRect(rect, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
}

}  // namespace hive
