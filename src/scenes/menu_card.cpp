/*
 * Builds the shared frame of a pop-up menu screen and describes such a screen to the back key. The
 * two functions are tied by the close button's name: MenuCard puts the button directly on the
 * panel, and ClosedBy looks it up there.
 */
#include "scenes/menu_card.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/settings_panel.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

GameObject* MenuCard(const char* name, GameObject* canvas, const char* title, const char* closeName, float height) {
  GameObject* panel = FullScreen(name, canvas);
  panel->AddComponent<hive::CanvasGroup>();
  panel->AddComponent<hive::Image>()->color = Color::FromHex(0x1B2A41, 0.6f);
  auto* card = UiObject("Card", panel, {0.5f, 0.5f}, {0, 0}, {880, height})->AddComponent<hive::Image>();
  card->color = Color::FromHex(0xF7F9FC);
  card->cornerRadius = 64;
  card->raycastTarget = false;
  // The card is centred, so its top edge is half its height up: a height of 1200 gives 600, with
  // the title at 480 and the close button at 580.
  const float top = height * 0.5f;
  Label("Title", panel, {0.5f, 0.5f}, {0, top - 120}, {700, 130}, title, 92, kInk);
  hive::Button* close = RoundButton(closeName, panel, {370, top - 20}, "X", Color::FromHex(0xC8414B), {120, 120}, 64);
  close->onClick.Add(*panel, [panel] {
    panel->SetActive(false);
    PlayMenuClick();
  });
  panel->SetActive(false);
  return panel;
}

BackKey::Screen ClosedBy(GameObject* panel, const char* closeName) {
  hive::Transform* found = panel != nullptr ? panel->transform().Find(closeName) : nullptr;
  // A null panel or a name that isn't found gives a null button instead of a crash.
  return {panel, found != nullptr ? found->gameObject().GetComponent<hive::Button>() : nullptr};
}

}  // namespace stackhive
