#pragma once
#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

inline constexpr const char* kGameplaySceneName = "PokerGameplay";
// Layers of the board's colliders.
inline constexpr int kCellLayer = 8;
inline constexpr int kPickableLayer = 9;

// Fills the play scene: board, managers, panels, cameras, HUD, coins, sound.
void BuildGameplayScene(hive::Scene& scene, const GameplayValues& values);

}  // namespace stackhive
