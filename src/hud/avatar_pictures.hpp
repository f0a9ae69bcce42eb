#pragma once
#include <memory>

#include "engine/ui/sprite_data.hpp"

namespace stackhive {

// The profile's avatars: animal heads on hexagon badges, each in colours of its own (a bear, a cat, a
// bunny, a frog, a chick and a panda). Unlike the UI pictures they carry their colours, so the images
// that show them stay white.
inline constexpr int kAvatarCount = 6;

// Paints avatar `avatar` (0 .. kAvatarCount - 1) `size` pixels square. Rows run bottom to top, RGBA8.
hive::SpriteData PaintAvatarPicture(int avatar, int size);
// The ring that marks the chosen avatar: a hexagon band just outside a badge, in white for tinting.
hive::SpriteData PaintAvatarOutline(int size);

// The pictures as images show them, shared by every world and painted when their pixels are first read.
std::shared_ptr<const hive::SpriteData> AvatarSprite(int avatar);
std::shared_ptr<const hive::SpriteData> AvatarOutlineSprite();

}  // namespace stackhive
