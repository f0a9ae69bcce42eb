#include "scenes/menu_tabs.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/main_menu_manager.hpp"
#include "scenes/gameplay_values.hpp"
#include "scenes/settings_panel.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// The bar along the bottom edge: a dark band with one pill per tab. The selected pill is white, the
// others wear the menu's disabled tint; the captions are dark so that they read on either.
void TabBar(GameObject* canvas, MainMenuManager* menu) {
  GameObject* bar = UiObject("TabBar", canvas, {0.5f, 0}, {0, 110}, {1080, 220});
  bar->AddComponent<hive::Image>()->color = kInk;
  struct TabRow {
    const char* name;
    const char* caption;
    void (MainMenuManager::*select)(int);
  };
  static constexpr TabRow kTabs[] = {
      {"Tab0", "HOME", &MainMenuManager::OnClickHome},
      {"Tab1", "RANKS", &MainMenuManager::OnClickLeaderboard},
      {"Tab2", "EVENTS", &MainMenuManager::OnClickLeaderboard},
  };
  for (int i = 0; i < 3; ++i) {
    const TabRow& row = kTabs[i];
    GameObject* tab = UiObject(row.name, bar, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 345, 0}, {310, 136});
    auto* image = tab->AddComponent<hive::Image>();
    image->cornerRadius = 68;
    image->color = i == 0 ? Color::white() : menu->disabledColor;
    Label("Caption", tab, {0.5f, 0.5f}, {0, 0}, {290, 120}, row.caption, 54, kInk);
    tab->AddComponent<hive::Button>()->onClick.Add(*menu, [menu, select = row.select, i] { (menu->*select)(i); });
    menu->menuBtns.emplace_back(image);
  }
}

}  // namespace

void BuildMenuControls(GameObject* canvas, MainMenuManager* menu, const GameplayValues& values) {
  // Light enough for the dark captions.
  menu->disabledColor = Color::FromHex(0xB4BCC8);
  menu->privacyPolicyLink = values.privacyPolicyLink;
  // The top-left corner is the profile's: its button, avatar and name.
  hive::Button* spin = RoundButton("SpinButton", canvas, {-190, -560}, "SPIN", kButtonOrange, {340, 130});
  hive::Button* settings =
      RoundButton("SettingsButton", canvas, {190, -560}, "SETTINGS", Color::FromHex(0x1672B0), {340, 130});
  spin->onClick.Add(menu, &MainMenuManager::OnClickSpin);
  settings->onClick.Add(menu, &MainMenuManager::OnClickSettings);

  LinkButton("PrivacyButton", canvas, {0, -685}, "Privacy policy")->onClick.Add(menu, &MainMenuManager::OnClickPrivacy);

  TabBar(canvas, menu);
  // The screens come last, so that they cover the menu and its bar.
  menu->settingsPanel = BuildSettingsPanel(canvas, menu);
}

}  // namespace stackhive
