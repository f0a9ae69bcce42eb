#pragma once
#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

inline constexpr const char* kSplashSceneName = "Splash";

// Fills the splash scene, the first of a run in the window: the game's name and picture, the bar shown
// before the menu opens, and the objects that live for the whole run.
void BuildSplashScene(hive::Scene& scene, const GameplayValues& values);

}  // namespace stackhive
