/*
 * Builds the rating card and hands its parts to a RateUsScreen, which reacts to the taps. The
 * question and the stars form one group, the thanks line and the okay button start hidden, and the
 * caller gets the card itself back.
 */
#include "scenes/rate_us_panel.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/rate_us_screen.hpp"
#include "scenes/menu_card.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

GameObject* BuildRateUsPanel(GameObject* canvas, const std::string& storeLink) {
  GameObject* panel = MenuCard("RateUsPanel", canvas, "RATE US", "RateCloseButton", 820);
  // On an object of its own, which is active from the start, so that the settings screen finds it.
  auto* screen = hive::CreateGameObject("RateUsScreen")->AddComponent<RateUsScreen>();
  screen->rateUsPanel = panel;
  screen->RateUS = storeLink;
  screen->askParts.emplace_back(
      &Label("Question", panel, {0.5f, 0.5f}, {0, 160}, {830, 90}, "Enjoying Stackhive? Tap a star.", 54, kInk)
           ->gameObject());
  hive::Text* thanks = Label("Thanks", panel, {0.5f, 0.5f}, {0, 20}, {760, 120}, "Thank you!", 84, kInk);
  thanks->gameObject().SetActive(false);
  // The thanks line sits at nearly the same height as the stars, so it is kept out of `askParts`:
  // the two are meant to take turns.
  screen->thanks = &thanks->gameObject();
  for (int i = 0; i < 5; ++i) {
    // The five stars are centred on the card: x runs from -300 for star 0 through 0 for star 2 to
    // 300 for star 4, with 10 between neighbours.
    GameObject* star = UiObject(("Star" + std::to_string(i)).c_str(), panel, {0.5f, 0.5f},
                                {-300.0f + 150.0f * static_cast<float>(i), 10}, {140, 140});
    auto* empty = star->AddComponent<hive::Image>();
    empty->sprite = UiSprite(UiPicture::Star);
    empty->color = Color::FromHex(0xC9CED6);
    empty->preserveAspect = true;
    // Stars report from 0, so the fifth one sends 4.
    star->AddComponent<hive::Button>()->onClick.Add(screen, [screen, i] { screen->RateStar(i); });
    screen->askParts.emplace_back(star);
    GameObject* filled = UiObject("Filled", star, {0.5f, 0.5f}, {0, 0}, {140, 140});
    auto* gold = filled->AddComponent<hive::Image>();
    gold->sprite = UiSprite(UiPicture::Star);
    gold->color = Color::FromHex(0xFFC93C);
    gold->preserveAspect = true;
    // The filled star covers the grey one, which holds the button, so it must not catch the tap
    // itself.
    gold->raycastTarget = false;
    filled->SetActive(false);
    screen->starsImages.emplace_back(filled);
  }
  hive::Button* okay = RoundButton("RateOkayButton", panel, {0, -220}, "OKAY", kButtonGreen, {420, 140}, 64);
  okay->gameObject().SetActive(false);
  screen->okayButton = okay;
  return panel;
}

}  // namespace stackhive
