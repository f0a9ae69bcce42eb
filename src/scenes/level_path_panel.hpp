#pragma once

namespace hive {
class GameObject;
}

namespace stackhive {

// The home page's level path, in the middle of the menu between its top row and PLAY.
void BuildLevelPath(hive::GameObject* canvas);

}  // namespace stackhive
