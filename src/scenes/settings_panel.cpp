#include "scenes/settings_panel.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/main_menu_manager.hpp"
#include "meta/rate_us_screen.hpp"
#include "meta/settings_manager.hpp"
#include "meta/sound_manager.hpp"
#include "scenes/menu_card.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

constexpr Color kOnGreen = Color::FromHex(0x3A9A3F);
constexpr Color kOffGrey = Color::FromHex(0x6C757D);
// The switch's words, dark enough to read on its light track.
constexpr Color kOnWord = Color::FromHex(0x1B5E20);
constexpr Color kOffWord = Color::FromHex(0x495057);

// A round knob, `size` pixels square: a face of `face` inside a rim of `rim`, with soft edges.
std::shared_ptr<const hive::SpriteData> PaintKnob(const char* name, Color face, Color rim, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float radius = static_cast<float>(size) * 0.5f;
  const float rimWidth = radius * 0.16f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
      const float alpha = std::clamp(radius - d, 0.0f, 1.0f);
      const float inner = std::clamp(radius - rimWidth - d, 0.0f, 1.0f);
      const Color c = Color::Lerp(rim, face, inner);
      uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      px[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      px[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      px[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return std::make_shared<const hive::SpriteData>(name, size, size, std::move(rgba));
}

// The switch pictures, painted once for every world.
const Picture& OnKnob() {
  static const Picture picture{"SwitchOn", PaintKnob("SwitchOn", kOnGreen, Color::white(), 96)};
  return picture;
}
const Picture& OffKnob() {
  static const Picture picture{"SwitchOff", PaintKnob("SwitchOff", Color::FromHex(0xF7F9FC), kOffGrey, 96)};
  return picture;
}

// One row of the settings screen: its name on the left, the switch on the right. The switch is a
// track that reads ON on its right or OFF on its left, and the knob slides to the other side: left
// (x -43.6) while on, right (x 45) while off.
ToggleButtons SwitchRow(GameObject* panel, const char* caption, const char* knobName, int num, float y) {
  hive::Text* label = Label(caption, panel, {0.5f, 0.5f}, {-150, y}, {440, 120}, caption, 64, kInk);
  label->alignment = hive::TextAlignment::MiddleLeft;
  GameObject* track = UiObject("Track", panel, {0.5f, 0.5f}, {250, y}, {240, 116});
  auto* trackImage = track->AddComponent<hive::Image>();
  trackImage->color = Color::FromHex(0xDDE2EA);
  trackImage->cornerRadius = 58;
  trackImage->raycastTarget = false;
  // Each word shows beside the knob while it applies.
  hive::Text* onWord = Label("OnWord", track, {0.5f, 0.5f}, {66, 0}, {108, 100}, "ON", 54, kOnWord);
  hive::Text* offWord = Label("OffWord", track, {0.5f, 0.5f}, {-65, 0}, {108, 100}, "OFF", 54, kOffWord);
  GameObject* knob = UiObject(knobName, track, {0.5f, 0.5f}, {ToggleButtons::kOnX, 0}, {112, 112});
  OnKnob().ShowOn(*knob->AddComponent<hive::Image>());
  ToggleButtons toggle;
  toggle.btnName = caption;
  toggle.toggleBtn = knob->AddComponent<hive::Button>();
  toggle.onWord = &onWord->gameObject();
  toggle.offWord = &offWord->gameObject();
  toggle.offSprite = OffKnob();
  toggle.onSprite = OnKnob();
  toggle.num = num;
  return toggle;
}

}  // namespace

hive::Button* LinkButton(const char* name, GameObject* parent, hive::Vector2 position, const char* caption) {
  GameObject* go = UiObject(name, parent, {0.5f, 0.5f}, position, {520, 96});
  // Clear, but there to catch the press over the whole line.
  go->AddComponent<hive::Image>()->color = Color(1, 1, 1, 0);
  Label("Caption", go, {0.5f, 0.5f}, {0, 0}, {520, 96}, caption, 54, kLinkBlue);
  return go->AddComponent<hive::Button>();
}

void PlayMenuClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySFXSound("Click");
}

GameObject* BuildSettingsPanel(GameObject* canvas, MainMenuManager* menu) {
  GameObject* panel = MenuCard("SettingsPanel", canvas, "SETTINGS", "SettingsCloseButton", 1160);
  auto* settings = panel->AddComponent<SettingsManager>();
  settings->toggleButtons.push_back(SwitchRow(panel, "MUSIC", "MusicToggle", 0, 250));
  settings->toggleButtons.push_back(SwitchRow(panel, "SOUND", "SfxToggle", 1, 90));
  settings->toggleButtons.push_back(SwitchRow(panel, "VIBRATION", "HapticToggle", 2, -70));
  hive::Button* rate =
      RoundButton("RateUsButton", panel, {0, -260}, "RATE US", Color::FromHex(0xF0A500), {520, 140}, 64);
  // Dark on the amber, which is too light for white.
  CaptionOf(rate)->color = kInk;
  rate->onClick.Add(*panel, [] {
    PlayMenuClick();
    if (RateUsScreen::instance) RateUsScreen::instance->ShowRateUs();
  });
  LinkButton("PrivacyLink", panel, {0, -430}, "Privacy policy")->onClick.Add(menu, &MainMenuManager::OnClickPrivacy);
  return panel;
}

}  // namespace stackhive
