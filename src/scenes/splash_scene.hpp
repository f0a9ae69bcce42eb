#pragma once
#include "engine/scene.hpp"

namespace stackhive {

inline constexpr const char* kSplashSceneName = "Splash";

// Fills the splash scene, shown while the game starts.
void BuildSplashScene(hive::Scene& scene);

}  // namespace stackhive
