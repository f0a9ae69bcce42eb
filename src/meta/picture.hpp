#pragma once
#include <memory>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/sprite_data.hpp"

namespace stackhive {

// A picture an image can show: one the renderer knows by name, or pixels made
// at run time (which take precedence, as they do on the image).
struct Picture {
  std::string spriteName;
  std::shared_ptr<const hive::SpriteData> sprite;

  void ShowOn(hive::Image& image) const {
    image.spriteName = spriteName;
    image.sprite = sprite;
  }
};

}  // namespace stackhive
