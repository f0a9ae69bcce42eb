#pragma once
#include <stdexcept>
#include <string>

#include "engine/services/local_ad_network.hpp"
#include "engine/services/wall_clock.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/economy_system.hpp"
#include "meta/main_menu_manager.hpp"
#include "persist/save_system.hpp"
#include "scenes/gameplay_values.hpp"
#include "scenes/menu_rewards.hpp"
#include "scenes/run_objects.hpp"
#include "scenes/ui_kit.hpp"
#include "support/world_fixture.hpp"

namespace stackhive::test {

// The menu's rewards as a returning player meets them (a save file is there), with the run's objects,
// the wallet and the house ads ready to show a rewarded video; the rest of the menu is left out.
class MenuRewardsTest : public hive::test::WorldFixture {
 protected:
  void OpenMenu() {
    if (!SaveSystem::SaveExists()) SaveSystem::SaveProgress();
    LoadScene([this](hive::Scene&) {
      BuildRunObjects(values.ads);
      hive::GameObject* canvas = ScreenCanvas();
      auto* menu = hive::CreateGameObject("MainMenuManager")->AddComponent<MainMenuManager>();
      hive::GameObject* wallet = UiObject("CashIcon", canvas, {1, 1}, {-150, -215}, {70, 70});
      hive::CreateGameObject("EconomySystem")->AddComponent<EconomySystem>();
      BuildMenuRewards(canvas, menu, values, wallet);
    });
    Advance(1.2);
  }
  // Loads the scene again, as coming home from play does.
  void LoadMenu() {
    world().scenes().LoadNow(0);
    Advance(1.2);
  }
  hive::LocalAdNetwork& Network() { return dynamic_cast<hive::LocalAdNetwork&>(*world().services().ads); }
  hive::MovableWallClock& Clock() { return dynamic_cast<hive::MovableWallClock&>(*world().services().wallClock); }
  int Cash() { return EconomySystem::instance->GetCash(); }

  GameplayValues values;
};

}  // namespace stackhive::test
