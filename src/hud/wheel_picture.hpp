#pragma once
#include <array>
#include <memory>

#include "engine/math.hpp"
#include "engine/ui/sprite_data.hpp"

namespace stackhive {

// The wheel's segments, in order anticlockwise from the one at the top.
inline constexpr int kWheelSegments = 8;

// The wheel's colours, one a segment.
const std::array<hive::Color, kWheelSegments>& WheelColours();

// Paints the wheel `size` pixels square: the segments in their colours, parted by white lines, inside a
// dark rim, round a white hub. Segment 0 is centred on the top, segment k 45k degrees anticlockwise
// from it. Rows run bottom to top, RGBA8.
hive::SpriteData PaintWheel(int size);

// The wheel as images show it, shared by every world and painted when its pixels are first read.
std::shared_ptr<const hive::SpriteData> WheelSprite();

}  // namespace stackhive
