#pragma once
#include "engine/math.hpp"

namespace stackhive {

// The dark ink of the game's text and signs.
inline constexpr hive::Color kInk = hive::Color::FromHex(0x2B2D42);

}  // namespace stackhive
