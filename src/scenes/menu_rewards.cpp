/*
 * Adds the reward screens to the menu canvas, along with the button that opens the daily one. The
 * spin screen is stored in the manager, while the daily and rating screens go back to the caller,
 * which has to raise them above the rest.
 */
#include "scenes/menu_rewards.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/main_menu_manager.hpp"
#include "scenes/daily_panel.hpp"
#include "scenes/gameplay_values.hpp"
#include "scenes/rate_us_panel.hpp"
#include "scenes/settings_panel.hpp"
#include "scenes/spin_panel.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

std::vector<hive::GameObject*> BuildMenuRewards(hive::GameObject* canvas, MainMenuManager* menu,
                                                const GameplayValues& values, hive::GameObject* cashIcon) {
  menu->spinPanel = BuildSpinPanel(canvas, values, cashIcon);
  hive::GameObject* daily = BuildDailyPanel(canvas, cashIcon);

  // Under the wallet, in the top row's right-hand corner.
  hive::GameObject* corner = UiObject("DailyCorner", canvas, {1, 1}, {-150, kTopRowY - 125}, {260, 110});
  hive::Button* open =
      RoundButton("DailyButton", corner, {0, 0}, "DAILY", hive::Color::FromHex(0x7B4FB3), {260, 110}, 58);
  open->onClick.Add(*corner, [] {
    PlayMenuClick();
    // The timer is looked up at each press, not captured when the menu is built; without one the
    // press just clicks.
    if (DailyRewardTimer::instance) DailyRewardTimer::instance->ShowDailyScreen();
  });
  // Callers index this list: daily at 0, rating at 1.
  return {daily, BuildRateUsPanel(canvas, values.storeLink)};
}

}  // namespace stackhive
