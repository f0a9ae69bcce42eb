/*
 * Sets up the run's lasting objects and the camera, then a canvas with the picture, the two texts
 * and a progress bar that is already full but hidden. The bar and the menu scene's name are handed
 * to a Splash component; nothing in the builder itself shows the bar or changes the scene.
 */
#include "scenes/splash_scene.hpp"

#include "engine/ui/ui.hpp"
#include "game/splash.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/run_objects.hpp"
#include "scenes/sky_camera.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

void BuildSplashScene(hive::Scene&, const GameplayValues& values) {
  BuildRunObjects(values.ads);
  SkyCamera();
  GameObject* canvas = ScreenCanvas();
  auto* art = UiObject("Picture", canvas, {0.5f, 0.5f}, {0, 260}, {420, 420})->AddComponent<hive::Image>();
  art->sprite = UiSprite(UiPicture::Hive);
  art->color = Color::FromHex(0xFFC93C);
  // Half of the 420 side, so the rounded corners meet and the square picture becomes a disc.
  art->cornerRadius = 210;
  Label("Title", canvas, {0.5f, 0.5f}, {0, -60}, {1000, 180}, "STACKHIVE", 150, kInk);
  Label("Tagline", canvas, {0.5f, 0.5f}, {0, -190}, {1000, 90}, "stack, match, blast", 60, kInk);

  // Shown, full, for the half second before the menu opens; it never moves.
  hive::Slider* slider = ProgressBar("SplashBar", canvas, {0.5f, 0}, {0, 380}, {760, 56},
                                     Color::FromHex(0x2B2D42, 0.7f), Color::FromHex(0x1672B0));
  slider->SetValueWithoutNotify(1);
  GameObject* bar = &slider->gameObject();
  bar->SetActive(false);

  auto* splash = hive::CreateGameObject("Splash")->AddComponent<Splash>();
  splash->LoadingSceneName = kMainMenuSceneName;
  splash->sliderBar = bar;
}

}  // namespace stackhive
