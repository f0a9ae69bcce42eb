#include "meta/settings_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "meta/sound_manager.hpp"

namespace stackhive {

void ToggleButtons::Init(const hive::Object& owner) {
  if (toggleBtn) clicks_ = toggleBtn->onClick.Add(owner, [this] { OnButtonToggle(); });
}

void ToggleButtons::Release() {
  if (toggleBtn) toggleBtn->onClick.Remove(clicks_);
}

void ToggleButtons::OnButtonToggle() {
  if (!toggleBtn) return;
  const bool turnOn = !state;
  hive::TweenLocalMoveX(toggleBtn->transform(), turnOn ? kOnX : kOffX, kSlideSeconds);
  if (auto* image = toggleBtn->GetComponent<hive::Image>()) (turnOn ? onSprite : offSprite).ShowOn(*image);
  ShowWords(turnOn);
  state = turnOn;
  SoundManager* sound = SoundManager::instance.get();
  if (sound == nullptr) return;
  sound->ToggleState(num, turnOn);
  // After the switch has changed: turning effects off is silent, turning them on clicks.
  sound->PlaySFXSound("Click");
}

void ToggleButtons::Show(bool on) {
  state = on;
  if (!toggleBtn) return;
  hive::Vector3 at = toggleBtn->transform().localPosition;
  at.x = on ? kOnX : kOffX;
  toggleBtn->transform().localPosition = at;
  if (auto* image = toggleBtn->GetComponent<hive::Image>()) (on ? onSprite : offSprite).ShowOn(*image);
  ShowWords(on);
}

void ToggleButtons::ShowWords(bool on) const {
  if (onWord) onWord->SetActive(on);
  if (offWord) offWord->SetActive(!on);
}

namespace {

// What the sound service's switch `num` is: 0 music, 1 sound effects, 2 haptics.
bool SwitchIsOn(const SoundManager& sound, int num) {
  switch (num) {
    case 0:
      return sound.canPlayBg;
    case 1:
      return sound.canPlaySFX;
    case 2:
      return sound.canPlayHaptic;
    default:
      return true;
  }
}

}  // namespace

void SettingsManager::Start() {
  // Each switch first shows what is stored, so that it never claims "on" for a switch that a
  // previous run turned off, and its first press always changes what the player hears or feels.
  if (const SoundManager* sound = SoundManager::instance.get()) {
    for (ToggleButtons& toggle : toggleButtons) toggle.Show(SwitchIsOn(*sound, toggle.num));
  }
  for (ToggleButtons& toggle : toggleButtons) toggle.Init(*this);
}

void SettingsManager::OnDestroy() {
  for (ToggleButtons& toggle : toggleButtons) toggle.Release();
}

}  // namespace stackhive
