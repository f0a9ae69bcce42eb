#pragma once
#include <memory>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/sprite_data.hpp"

namespace stackhive {

// A picture an image can show: the name game code knows it by, and its pixels.
struct Picture {
  std::string spriteName;
  std::shared_ptr<const hive::SpriteData> sprite;

  // Out of line: the many screens that change a picture share one copy of the assignment.
  void ShowOn(hive::Image& image) const;
};

}  // namespace stackhive
