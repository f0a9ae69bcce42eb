#pragma once
#include <vector>

namespace hive {
class GameObject;
}

namespace stackhive {

class MainMenuManager;
struct GameplayValues;

// The menu's rewards: the wheel's screen (the menu's spin screen, paying into the wallet whose icon
// is `cashIcon`), the DAILY button under the wallet with the daily-reward screen and its timer, and the
// rating prompt that the settings screen opens. Returns the daily and rating screens, which go over
// every other screen in that order.
std::vector<hive::GameObject*> BuildMenuRewards(hive::GameObject* canvas, MainMenuManager* menu,
                                                const GameplayValues& values, hive::GameObject* cashIcon);

}  // namespace stackhive
