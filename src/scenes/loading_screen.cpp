#include "scenes/loading_screen.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "game/loading_image.hpp"
#include "game/loading_manager.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// Above the scene's own canvas and its panels.
constexpr int kLoadingCanvasOrder = 20;

}  // namespace

void BuildLoadingScreen() {
  GameObject* canvasObject = hive::CreateGameObject("LoadingCanvas");
  auto* canvas = canvasObject->AddComponent<hive::Canvas>();
  canvas->sortingOrder = kLoadingCanvasOrder;
  canvas->screenMatchMode = hive::Canvas::ScreenMatchMode::Expand;
  canvasObject->AddComponent<hive::RectTransform>();

  GameObject* panel = FullScreen("LoadingPanel", canvasObject);
  // Opaque, and it takes every touch, so nothing behind it can be pressed while the scene changes.
  panel->AddComponent<hive::Image>()->color = Color::FromHex(0x1B2A41);
  const Color honey = Color::FromHex(0xFFC93C);
  auto* art = UiObject("Picture", panel, {0.5f, 0.5f}, {0, 220}, {300, 300})->AddComponent<hive::Image>();
  art->sprite = UiSprite(UiPicture::Hive);
  art->color = honey;
  art->cornerRadius = 150;
  art->raycastTarget = false;
  Label("Title", panel, {0.5f, 0.5f}, {-30, -20}, {520, 120}, "LOADING", 84);

  // The dots read on from the title, one more lit every half second.
  GameObject* dotsObject = UiObject("Dots", panel, {0.5f, 0.5f}, {250, -40}, {150, 40});
  auto* dots = dotsObject->AddComponent<LoadingImage>();
  for (int i = 0; i < 3; ++i) {
    auto* dot = UiObject(("Dot " + std::to_string(i + 1)).c_str(), dotsObject, {0, 0.5f},
                         {20.0f + 50.0f * static_cast<float>(i), 0}, {30, 30})
                    ->AddComponent<hive::Image>();
    dot->color = honey;
    dot->cornerRadius = 15;
    dot->raycastTarget = false;
    dots->Dots.emplace_back(&dot->gameObject());
  }

  hive::Slider* slider =
      ProgressBar("LoadingBar", panel, {0.5f, 0}, {0, 420}, {760, 56}, Color::FromHex(0x3C4E6B), honey);
  panel->SetActive(false);

  auto* loading = hive::CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
  loading->LoadingPanel = panel;
  loading->sliderBar = slider;
}

}  // namespace stackhive
