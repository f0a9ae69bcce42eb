#include "scenes/pause_panel.hpp"

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "hud/ui_manager.hpp"
#include "meta/back_key.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// Two upright bars: the pause sign, drawn on the button.
void PauseSign(GameObject* button) {
  for (float x : {-14.0f, 14.0f}) {
    auto* bar = UiObject("Bar", button, {0.5f, 0.5f}, {x, 0}, {16, 48})->AddComponent<hive::Image>();
    bar->cornerRadius = 6;
    bar->raycastTarget = false;
  }
}

}  // namespace

void AddPauseControls(GameObject* gamePanel, GameObject* canvas, UiManager* hud) {
  // A round button at the score bar's right end, clear of the wallet above it.
  GameObject* pauseObject = UiObject("PauseButton", gamePanel, {1, 1}, {-70, kTopRowY}, {110, 110});
  auto* pauseImage = pauseObject->AddComponent<hive::Image>();
  pauseImage->color = kInk;
  pauseImage->cornerRadius = 55;
  PauseSign(pauseObject);
  pauseObject->AddComponent<hive::Button>()->onClick.Add(hud, &UiManager::OnClickPause);

  GameObject* panel = FullScreen("PausePanel", canvas);
  // The dimmed board behind the card takes every touch, so paused means nothing under it is pressed.
  panel->AddComponent<hive::Image>()->color = Color::FromHex(0x1B2A41, 0.55f);
  auto* card = UiObject("Card", panel, {0.5f, 0.5f}, {0, 40}, {820, 800})->AddComponent<hive::Image>();
  card->color = Color::FromHex(0xF7F9FC);
  card->cornerRadius = 64;
  card->raycastTarget = false;
  Label("Title", panel, {0.5f, 0.5f}, {0, 320}, {760, 140}, "PAUSED", 96, kInk);
  hive::Button* resume = RoundButton("ResumeButton", panel, {0, 150}, "RESUME", kButtonGreen);
  hive::Button* home = RoundButton("HomeButton", panel, {0, -35}, "HOME", Color::FromHex(0x1672B0));
  hive::Button* restart = RoundButton("RestartButton", panel, {0, -220}, "RESTART", Color::FromHex(0xC8414B));
  resume->onClick.Add(hud, &UiManager::OnClickResume);
  home->onClick.Add(hud, &UiManager::OnClickHome);
  restart->onClick.Add(hud, &UiManager::OnClickRestart);
  panel->SetActive(false);
  hud->pausePanel = panel;
  // Back resumes, as RESUME does.
  hive::CreateGameObject("BackKey")->AddComponent<BackKey>()->screens = {{panel, resume}};
}

}  // namespace stackhive
