/*
 * Fades the full-screen panels and the screen fader as a level moves from menu to play to result,
 * and keeps the running score. GameManager's level events, hooked up in Start, choose the panel
 * through ShowPanel. Score goes the other way: UpdateScoreText raises ScoreUpdatedEvent, which
 * GameManager listens to in order to decide a win. A tap on a result panel covers the screen
 * first, and the end of that fade calls back into GameManager to change the stage.
 */
#include "game/canvas_manager.hpp"

#include "engine/tween/tweening.hpp"
#include "engine/ui/event_system.hpp"
#include "game/game_manager.hpp"
#include "hud/ui_manager.hpp"
#include "services/ads_manager.hpp"

namespace stackhive {

void CanvasManager::Awake() {
  MonoSingleton::Awake();
  // The order must match PanelType, because ShowPanel compares its values with indexes here:
  // Success is 2, so successCanvasGroup stands third.
  canvasArray = {mainMenuCanvasGroup, gameCanvasGroup, successCanvasGroup, failCanvasGroup};
  for (auto& panel : canvasArray) {
    if (!panel) continue;
    panel->gameObject().SetActive(true);
    panel->alpha = 0;
  }
  FadeInScreen(1.0f);
  ShowPanel(PanelType::MainMenu);
  // The search counts this object's own EventSystem too, so two means another one is already live.
  if (world().FindObjectsOfType<hive::EventSystem>().size() >= 2) {
    if (auto* ours = GetComponentInChildren<hive::EventSystem>()) {
      hive::Destroy(ours);
      hive::Debug::LogWarning("There are multiple live EventSystem components. Destroying ours.");
    }
  }
}

void CanvasManager::Start() {
  // Read once: a win raises the stored count, but the label keeps the level being played.
  const std::string label = "LEVEL " + std::to_string(GameManager::GetTotalStagePlayed());
  if (levelText) levelText->text = label;
  if (hudLevelText) hudLevelText->text = label;
  GameManager& game = *GameManager::instance;
  game.LevelStartedEvent.Add(this, &CanvasManager::ShowGame);
  game.LevelSuccessEvent.Add(this, &CanvasManager::ShowSuccess);
  game.LevelFailedEvent.Add(this, &CanvasManager::ShowFail);
}

void CanvasManager::OnDestroy() {
  if (!GameManager::instance) return;
  GameManager& game = *GameManager::instance;
  game.LevelStartedEvent.RemoveAllOf(this);
  game.LevelSuccessEvent.RemoveAllOf(this);
  game.LevelFailedEvent.RemoveAllOf(this);
}

void CanvasManager::UpdateScoreText(int scoreToAdd) {
  hive::Debug::Log(std::to_string(scoreToAdd) + " scoreeee");
  currentScore += scoreToAdd;
  if (UiManager::instance) UiManager::instance->UpdateScore(scoreToAdd);
  // Listeners get the total, while UiManager gets the increment: after 3 and then 4, they receive
  // 7 and 4.
  ScoreUpdatedEvent.Invoke(currentScore);
}

void CanvasManager::ShowPanel(PanelType panelId) {
  for (size_t i = 0; i < canvasArray.size(); ++i) {
    hive::CanvasGroup* panel = canvasArray[i].get();
    if (panel == nullptr) continue;
    const bool shown = static_cast<int>(i) == static_cast<int>(panelId);
    hive::TweenFade(*panel, shown ? 1.0f : 0.0f, 0.75f);
    // A panel catches the pointer from the moment its fade starts.
    panel->blocksRaycasts = shown;
    panel->interactable = shown;
  }
}

void CanvasManager::OnTapContinue() {
  if (leaving_) return;
  leaving_ = true;
  // NextStage waits for the fade to finish, while the ad is requested as soon as the fade has been
  // started.
  FadeOutScreen({*this, [] { GameManager::instance->NextStage(); }}, 1.0f);
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

void CanvasManager::OnTapRestart() {
  if (leaving_) return;
  leaving_ = true;
  FadeOutScreen({*this, [] { GameManager::instance->RestartStage(); }}, 1.0f);
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

void CanvasManager::Fade(float from, float to, float duration, hive::OwnedCallback<void()> callback) {
  if (!screenFader) return;
  // Sets the starting alpha at once, so a fade-in begins fully covered whatever the fader showed
  // before.
  screenFader->color.a = from;
  hive::Tween t = hive::TweenFade(*screenFader, to, duration);
  if (callback) t.OnComplete(std::move(callback));
}

void CanvasManager::FadeOutScreen(hive::OwnedCallback<void()> callback, float duration) {
  Fade(0, 1, duration, std::move(callback));
}
void CanvasManager::FadeOutScreen(float duration) { Fade(0, 1, duration, nullptr); }
void CanvasManager::FadeInScreen(float duration) { Fade(1, 0, duration, nullptr); }
void CanvasManager::FadeInScreen(hive::OwnedCallback<void()> callback, float duration) {
  Fade(1, 0, duration, std::move(callback));
}

}  // namespace stackhive
