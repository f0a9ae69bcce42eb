/*
 * Assembles the menu on one canvas and wires it to a single MainMenuManager. The order matters:
 * the wallet comes first because the reward screens need its icon, and the manager must exist
 * before the builders that store panels and texts in it. Once those have run, the pop-up screens
 * are moved to the end of the canvas, and the back key gets the same screens in the same order.
 */
#include "scenes/main_menu_scene.hpp"

#include <vector>

#include "engine/ui/ui.hpp"
#include "hud/economy_system.hpp"
#include "meta/main_menu_manager.hpp"
#include "scenes/level_path_panel.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/menu_card.hpp"
#include "scenes/menu_rewards.hpp"
#include "scenes/menu_tabs.hpp"
#include "scenes/profile_panel.hpp"
#include "scenes/run_objects.hpp"
#include "scenes/sky_camera.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// Yields two things the scene needs later: the amount text, returned for EconomySystem, and the
// icon, handed out through cashIcon for the reward screens.
hive::Text* Wallet(GameObject* canvas, GameObject*& cashIcon) {
  GameObject* wallet = UiObject("Wallet", canvas, {1, 1}, {-150, kTopRowY}, {240, 80});
  hive::Text* cashText = Label("CashText", wallet, {0.5f, 0.5f}, {20, 0}, {200, 80}, "0", 54, kInk);
  cashText->alignment = hive::TextAlignment::MiddleLeft;
  auto* icon = UiObject("CashIcon", wallet, {0, 0.5f}, {0, 0}, {70, 70})->AddComponent<hive::Image>();
  icon->sprite = UiSprite(UiPicture::Cash);
  icon->color = Color::FromHex(0x4CB944);
  icon->cornerRadius = 14;
  icon->raycastTarget = false;
  cashIcon = &icon->gameObject();
  return cashText;
}

// PLAY over the level it opens.
hive::Button* PlayButton(GameObject* canvas, MainMenuManager* menu) {
  hive::Button* play = RoundButton("PlayButton", canvas, {0, -330}, "PLAY", kButtonGreen, {680, 220}, 104);
  // Lifted 32 units so that the lower part of the 220-unit button is left for the level caption at
  // -58.
  CaptionOf(play)->GetComponent<hive::RectTransform>()->SetAnchoredPosition({0, 32});
  menu->playLevelText = Label("LevelCaption", &play->gameObject(), {0.5f, 0.5f}, {0, -58}, {600, 70}, "", 56);
  return play;
}

}  // namespace

void BuildMainMenuScene(hive::Scene&, const GameplayValues& values) {
  BuildRunObjects(values.ads);
  SkyCamera();
  GameObject* canvas = ScreenCanvas();
  GameObject* cashIcon = nullptr;
  hive::Text* cashText = Wallet(canvas, cashIcon);
  BuildLevelPath(canvas);
  auto* menu = hive::CreateGameObject("MainMenuManager")->AddComponent<MainMenuManager>();
  hive::Button* play = PlayButton(canvas, menu);
  play->onClick.Add(menu, &MainMenuManager::OnClickPlay);
  BuildMenuControls(canvas, menu, values);
  BuildProfile(canvas, menu);
  // Index 0 is the daily screen and index 1 the rating prompt; the back key's entries below rely
  // on that order.
  const std::vector<GameObject*> rewardScreens = BuildMenuRewards(canvas, menu, values, cashIcon);
  // The screens go over everything else of the menu, its top row and its tab bar included.
  for (hive::GameObject* screen : {menu->settingsPanel.get(), menu->spinPanel.get(), menu->profilePanel.get()}) {
    // Each call puts its screen above those moved before it, so once the reward screens follow,
    // the order from back to front is settings, spin, profile, daily, rating.
    if (screen != nullptr) screen->transform().SetAsLastSibling();
  }
  for (GameObject* screen : rewardScreens) screen->transform().SetAsLastSibling();
  auto* back = hive::CreateGameObject("BackKey")->AddComponent<BackKey>();
  // In the order they are drawn. The profile has no close of its own: back hides it unsaved, as the menu's
  // OnCloseProfile does.
  back->screens = {ClosedBy(menu->settingsPanel.get(), "SettingsCloseButton"),
                   ClosedBy(menu->spinPanel.get(), "SpinCloseButton"),
                   {menu->profilePanel, nullptr},
                   ClosedBy(rewardScreens.at(0), "DailyCloseButton"),
                   ClosedBy(rewardScreens.at(1), "RateCloseButton")};
  hive::CreateGameObject("EconomySystem")->AddComponent<EconomySystem>()->cashTexts.emplace_back(cashText);
  // This one has a canvas of its own with its own sorting order, so it needs no place among the
  // siblings moved above.
  BuildLoadingScreen();
}

}  // namespace stackhive
