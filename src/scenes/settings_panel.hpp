#pragma once

#include "engine/math.hpp"

namespace hive {
class Button;
class GameObject;
}  // namespace hive

namespace stackhive {

class MainMenuManager;

// The settings screen: the music, sound-effects and haptics switches, the rating button (which opens
// the rating prompt), the privacy link and the close button. Built hidden; the menu's settings button
// shows it.
hive::GameObject* BuildSettingsPanel(hive::GameObject* canvas, MainMenuManager* menu);

// A line of link-coloured text, centred on `position`, that is pressed as a button.
hive::Button* LinkButton(const char* name, hive::GameObject* parent, hive::Vector2 position, const char* caption);

// Plays the menu's "Click", when the sound service is there.
void PlayMenuClick();

}  // namespace stackhive
