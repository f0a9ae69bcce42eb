#pragma once
#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite_data.hpp"

namespace hive {

// How a partly filled image is cut: along x from the left, along y from the bottom, or clockwise
// around the centre from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

// A picture, or a plain (optionally rounded) rectangle of its colour when it has none.
class Image final : public Graphic {
 public:
  // What game code calls the picture; the renderer draws `sprite` and reads nothing into the name.
  std::string spriteName;
  std::shared_ptr<const SpriteData> sprite;
  // Corner radius in reference units; 0 keeps the corners square.
  float cornerRadius = 0;
  // The part drawn, 0..1.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Keeps the picture's proportions inside the rect, centred.
  bool preserveAspect = false;

  bool hasPicture() const { return sprite != nullptr; }
  // Where the picture lands inside `rect`, given the picture's width / height.
  Rect ContentRect(Rect rect, float pictureAspect) const;
  // As above with the proportions of `sprite` (none known: the whole rect).
  Rect ContentRect(Rect rect) const;
};

}  // namespace hive
