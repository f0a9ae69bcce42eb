#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

class MainMenuManager;
struct GameplayValues;

// The menu's own controls below the play button: the settings and wheel buttons, the privacy link,
// the bottom tab bar (Tab0 selected), and the settings screen.
void BuildMenuControls(hive::GameObject* canvas, MainMenuManager* menu, const GameplayValues& values);

}  // namespace stackhive
