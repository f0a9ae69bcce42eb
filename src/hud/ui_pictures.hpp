#pragma once
#include <memory>

#include "engine/ui/sprite_data.hpp"

namespace stackhive {

// The pictures the panels and the HUD show: the coin, the bank notes of the wallet, the little board
// of the fail card, the padlock of a cell that a score opens, the video of one that a video opens, and
// the hand that shows a first drag, and the daily rewards' gem, the rating's star, the present of a
// special day and the wheel's needle, and the level path's chests (shut and open), tick and hexagon. They are shades of
// white with soft edges, so an image's colour tints them the way it tints a plain shape.
enum class UiPicture {
  Coin,
  Cash,
  Hive,
  Lock,
  Play,
  Hand,
  Diamond,
  Star,
  Gift,
  Needle,
  Chest,
  OpenChest,
  Tick,
  HexNode
};

// Paints a picture `size` pixels square. Rows run bottom to top, RGBA8.
hive::SpriteData PaintUiPicture(UiPicture picture, int size);

// The picture as images show it, 248 pixels square: the same object in every world, so a renderer
// places each picture once however often a scene loads. It is painted when its pixels are first read.
std::shared_ptr<const hive::SpriteData> UiSprite(UiPicture picture);

}  // namespace stackhive
