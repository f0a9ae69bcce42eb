/*
 * Makes six inactive cash images, all at the centre of a zero-size holder, and returns references
 * to them for the code that shows them.
 */
#include "scenes/cash_fly_out.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

std::vector<hive::Ref<hive::GameObject>> CashPictures(hive::GameObject* parent) {
  constexpr int kPictures = 6;
  hive::GameObject* holder = UiObject("CashFlyOut", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  std::vector<hive::Ref<hive::GameObject>> pictures;
  for (int i = 0; i < kPictures; ++i) {
    hive::GameObject* cash = UiObject("Cash", holder, {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* image = cash->AddComponent<hive::Image>();
    image->sprite = UiSprite(UiPicture::Cash);
    image->color = hive::Color::FromHex(0x4CB944);
    image->cornerRadius = 18;
    // The pictures pass over the HUD, so they must not catch presses meant for the buttons
    // beneath.
    image->raycastTarget = false;
    cash->SetActive(false);
    pictures.emplace_back(cash);
  }
  return pictures;
}

}  // namespace stackhive
