#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

class MainMenuManager;

// The menu's profile: its button (the avatar) with the player's name beside it in the top row, and
// the profile screen it opens, hidden until then: a card with the chosen avatar, the name field, the
// grid of avatars and the close button.
void BuildProfile(hive::GameObject* canvas, MainMenuManager* menu);

}  // namespace stackhive
