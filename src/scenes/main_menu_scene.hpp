#pragma once
#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

// Fills the main menu scene: the wallet, the play button, the loading screen, and the objects that
// live for the whole run.
void BuildMainMenuScene(hive::Scene& scene, const GameplayValues& values);

}  // namespace stackhive
