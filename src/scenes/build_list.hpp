#pragma once
#include <vector>

#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

inline constexpr int kGameplaySceneIndex = 2;

// The scenes of the game in build order.
std::vector<hive::SceneBuilder> BuildList(const GameplayValues& values);

}  // namespace stackhive
