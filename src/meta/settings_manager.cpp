#include "meta/settings_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "meta/sound_manager.hpp"

namespace stackhive {

void ToggleButtons::Init() {
  if (toggleBtn) toggleBtn->onClick.Add(this, &ToggleButtons::OnButtonToggle);
}

void ToggleButtons::Release() {
  if (toggleBtn) toggleBtn->onClick.Remove(this, &ToggleButtons::OnButtonToggle);
}

void ToggleButtons::OnButtonToggle() {
  if (!toggleBtn) return;
  const bool turnOn = !state;
  hive::TweenLocalMoveX(toggleBtn->transform(), turnOn ? kOnX : kOffX, kSlideSeconds);
  if (auto* image = toggleBtn->GetComponent<hive::Image>()) (turnOn ? onSprite : offSprite).ShowOn(*image);
  state = turnOn;
  SoundManager* sound = SoundManager::instance.get();
  if (sound == nullptr) return;
  sound->ToggleState(num, turnOn);
  // After the switch has changed: turning effects off is silent, turning them on clicks.
  sound->PlaySFXSound("Click");
}

void SettingsManager::Start() {
  for (ToggleButtons& toggle : toggleButtons) toggle.Init();
}

void SettingsManager::OnDestroy() {
  for (ToggleButtons& toggle : toggleButtons) toggle.Release();
}

}  // namespace stackhive
