#pragma once
#include <vector>

#include "engine/scene.hpp"

namespace stackhive {

// The scenes of the game in build order.
std::vector<hive::SceneBuilder> BuildList();

}  // namespace stackhive
