#include "scenes/cash_fly_out.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

std::vector<hive::Ref<hive::GameObject>> CashPictures(hive::GameObject* parent) {
  return FlyOutPictures(parent, "CashFlyOut", UiPicture::Cash, hive::Color::FromHex(0x4CB944));
}

std::vector<hive::Ref<hive::GameObject>> FlyOutPictures(hive::GameObject* parent, const char* name, UiPicture picture,
                                                        hive::Color color) {
  constexpr int kPictures = 6;
  hive::GameObject* holder = UiObject(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  std::vector<hive::Ref<hive::GameObject>> pictures;
  for (int i = 0; i < kPictures; ++i) {
    hive::GameObject* cash = UiObject("Cash", holder, {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* image = cash->AddComponent<hive::Image>();
    image->sprite = UiSprite(picture);
    image->color = color;
    image->cornerRadius = 18;
    image->raycastTarget = false;
    cash->SetActive(false);
    pictures.emplace_back(cash);
  }
  return pictures;
}

}  // namespace stackhive
