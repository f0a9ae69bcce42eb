#pragma once
#include "engine/scene.hpp"

namespace stackhive {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

// Fills the main menu scene.
void BuildMainMenuScene(hive::Scene& scene);

}  // namespace stackhive
