#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

class UiManager;

// The HUD's pause button, on the game panel beside the score bar, and the pause panel it opens over
// everything on `canvas`, with resume, home and restart; all bound to `hud`.
void AddPauseControls(hive::GameObject* gamePanel, hive::GameObject* canvas, UiManager* hud);

}  // namespace stackhive
