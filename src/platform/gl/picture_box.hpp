#pragma once
#include <algorithm>

namespace hive::gl {

// Where the game's picture sits in a framebuffer, in pixels from its bottom left corner.
struct PictureBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// The board and the panels are laid out for a phone held upright, so the picture keeps to a phone's
// range of shapes in any framebuffer, centred between bands of sky.
inline PictureBox PlacePicture(int framebufferWidth, int framebufferHeight) {
  PictureBox box;
  // Wider than 9:16 the panels would crowd together around a small board.
  box.width = std::min(framebufferWidth, std::max(1, framebufferHeight * 9 / 16));
  // Taller than 9:20 the camera's view would cut off the board's sides.
  box.height = std::min(framebufferHeight, std::max(1, box.width * 20 / 9));
  box.x = (framebufferWidth - box.width) / 2;
  box.y = (framebufferHeight - box.height) / 2;
  return box;
}

}  // namespace hive::gl
