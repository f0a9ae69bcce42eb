#pragma once
#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

inline constexpr const char* kGameplaySceneName = "PokerGameplay";

// Fills the play scene: board, managers, panels, cameras, HUD, coins, sound.
void BuildGameplayScene(hive::Scene& scene, const GameplayValues& values);

}  // namespace stackhive
