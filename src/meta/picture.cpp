/*
 * Sets an image's name and sprite together, so the two match.
 */
#include "meta/picture.hpp"

namespace stackhive {

void Picture::ShowOn(hive::Image& image) const {
  image.spriteName = spriteName;
  image.sprite = sprite;
}

}  // namespace stackhive
