#pragma once
#include <array>
#include <functional>

#include "engine/engine.hpp"
#include "engine/mono_singleton.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The four full-screen panels, the screen fader, the level label and the
// level's running score.
class CanvasManager : public hive::MonoSingleton<CanvasManager> {
 public:
  enum class PanelType { MainMenu = 0, Game = 1, Success = 2, Fail = 3 };

  hive::Event<int> ScoreUpdatedEvent;
  int currentScore = 0;
  hive::Ref<hive::CanvasGroup> mainMenuCanvasGroup;
  hive::Ref<hive::CanvasGroup> gameCanvasGroup;
  hive::Ref<hive::CanvasGroup> successCanvasGroup;
  hive::Ref<hive::CanvasGroup> failCanvasGroup;
  std::array<hive::Ref<hive::CanvasGroup>, 4> canvasArray;
  hive::Ref<hive::Image> screenFader;
  hive::Ref<hive::Text> levelText;
  // The same label on the game panel, where it stays while the level is played.
  hive::Ref<hive::Text> hudLevelText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateScoreText(int scoreToAdd);
  void ShowPanel(PanelType panelId);
  void OnTapContinue();
  void OnTapRestart();

  void FadeOutScreen(hive::OwnedCallback<void()> callback, float duration);
  void FadeOutScreen(float duration);
  void FadeInScreen(float duration);
  void FadeInScreen(hive::OwnedCallback<void()> callback, float duration);

 private:
  void ShowGame() { ShowPanel(PanelType::Game); }
  void ShowSuccess() { ShowPanel(PanelType::Success); }
  void ShowFail() { ShowPanel(PanelType::Fail); }
  void Fade(float from, float to, float duration, hive::OwnedCallback<void()> callback);
  // Set by the first continue or restart: the stage changes once per result.
  bool leaving_ = false;
};

}  // namespace stackhive
