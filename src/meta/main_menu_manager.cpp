/*
 * Drives the menu screen. Start sets the music volume, frame rate, banner and level line, may open
 * the profile panel, and last starts a coroutine that can open the wheel one frame later. The
 * click handlers switch panels, recolour the bottom tabs or hand over to the loading screen.
 * Panels, texts and services are tested before use, so one left unset is skipped.
 */
#include "meta/main_menu_manager.hpp"

#include "engine/services/application.hpp"
#include "engine/services/audio_source.hpp"
#include "game/loading_manager.hpp"
#include "meta/level_path.hpp"
#include "meta/sound_manager.hpp"
#include "persist/pref_keys.hpp"
#include "persist/save_data.hpp"
#include "services/ads_manager.hpp"

namespace stackhive {

namespace {

void PlayClick() {
  if (SoundManager::instance) SoundManager::instance->PlaySFXSound("Click");
}

void Show(const hive::Ref<hive::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void MainMenuManager::Awake() {
  // The first live menu keeps the reference; a later one leaves it alone and is not removed.
  if (!instance) instance = this;
}

void MainMenuManager::Start() {
  if (SoundManager::instance && SoundManager::instance->BGAudioSource) {
    SoundManager::instance->BGAudioSource->volume = 0.75f;
  }
  hive::Application::SetTargetFrameRate(1000);
  if (AdsManager::instance) AdsManager::instance->_ShowBannerAd();
  // shownLevel never goes below 1, so a stored count of 0 reads "LEVEL 1".
  if (playLevelText) playLevelText->text = "LEVEL " + std::to_string(LevelPath::shownLevel());
  // Until the player has named themselves once, every visit to the menu asks them to.
  if (SaveData::Instance().firstPlay) OnClickProfile();
  StartCoroutine(OpenOwedSpin());
}

hive::Routine MainMenuManager::OpenOwedSpin() {
  co_await hive::NextFrame();
  // An open profile panel takes precedence: the wheel stays shut and the owed count is left as it
  // is.
  const bool profileOpen = profilePanel && profilePanel->activeSelf();
  if (ReadPref(PrefKeys::OwedSpins) > 0 && !profileOpen) Show(spinPanel, true);
}

void MainMenuManager::OnClickPlay() {
  PlayClick();
  if (LoadingManager::instance) LoadingManager::instance->LoadScene("PokerGameplay");
}

void MainMenuManager::OnClickSettings() {
  Show(settingsPanel, true);
  PlayClick();
}

void MainMenuManager::OnClickSpin() {
  Show(spinPanel, true);
  PlayClick();
}

void MainMenuManager::OnClickProfile() {
  Show(profilePanel, true);
  PlayClick();
}

void MainMenuManager::OnCloseProfile() {
  Show(profilePanel, false);
  PlayClick();
}

void MainMenuManager::OnClickHome(int btnNum) {
  // Dimming every tab first leaves at most the chosen one white; an index outside the list leaves
  // them all dimmed.
  DisableMenuBtns();
  if (btnNum >= 0 && static_cast<size_t>(btnNum) < menuBtns.size() && menuBtns[static_cast<size_t>(btnNum)]) {
    menuBtns[static_cast<size_t>(btnNum)]->color = hive::Color(1, 1, 1, 1);
  }
  PlayClick();
}

void MainMenuManager::DisableMenuBtns() {
  for (const auto& button : menuBtns) {
    if (button) button->color = disabledColor;
  }
}

void MainMenuManager::OnClickPrivacy() { hive::Application::OpenURL(privacyPolicyLink); }

}  // namespace stackhive
