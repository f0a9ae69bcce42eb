/*
 * Builds the play screen's guide objects and hands each one to the component that drives it. Each
 * function creates its objects under the panel or card it is given, sets their starting look and
 * visibility, and stores pointers to them in a component; what happens during play is up to those
 * components. The functions stand alone but for one link: AddComboCallout fills in fields of the
 * ScorePopups that AddScorePopups makes, so it has to run later. AddHammerShow needs its button
 * already in place, and AddCardLines needs a win card that already has its title and picture.
 */
#include "scenes/play_guides.hpp"

#include "engine/ui/ui.hpp"
#include "hud/board_signs.hpp"
#include "hud/hammer_mode_show.hpp"
#include "hud/level_end_show.hpp"
#include "hud/score_popups.hpp"
#include "hud/tutorial.hpp"
#include "hud/ui_pictures.hpp"
#include "scenes/templates.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

void AddBoardSigns(GameObject* gamePanel) {
  auto* signs = FullScreen("BoardSigns", gamePanel)->AddComponent<BoardSigns>();
  signs->runSign = RunSignTemplate();
  signs->lockSign = LockSignTemplate();
}

void AddScorePopups(GameObject* gamePanel) {
  FullScreen("ScorePopups", gamePanel)->AddComponent<ScorePopups>()->popup = ScorePopupTemplate();
}

void AddComboCallout(GameObject* gamePanel) {
  // Where the first level's line stood: that line goes with the first blast, before any combo.
  auto* callout = UiObject("ComboCallout", gamePanel, {0.5f, 1}, {0, kTopRowY - 100}, {420, 100})
                      ->AddComponent<hive::CanvasGroup>();
  // The callout lies over the board, so it must let touches through to the stacks beneath.
  callout->blocksRaycasts = false;
  callout->interactable = false;
  auto* back = FullScreen("Back", &callout->gameObject())->AddComponent<hive::Image>();
  back->color = kInk;
  // Half the callout's height of 100, so the two ends are full half circles; the 42 on the 84-high
  // bands and the 38 on the 76-square badge below follow the same rule.
  back->cornerRadius = 50;
  back->raycastTarget = false;
  hive::Text* label =
      Label("Text", &callout->gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 90}, "", 60, Color::FromHex(0xFFC93C));
  callout->gameObject().SetActive(false);
  // The callout starts hidden and is reached only through these two pointers. If no ScorePopups is
  // found under the panel, it simply stays hidden.
  if (auto* popups = gamePanel->GetComponentInChildren<ScorePopups>()) {
    popups->combo = callout;
    popups->comboText = label;
  }
}

void AddHammerShow(GameObject* gamePanel, GameObject* hammerButton, float headAlongHandle) {
  // In the light band of the play screen's lines, under the one the first level shows.
  GameObject* hint = UiObject("HammerHint", gamePanel, {0.5f, 1}, {0, kTopRowY - 185}, {720, 84});
  auto* band = hint->AddComponent<hive::Image>();
  band->color = Color::FromHex(0xF7F9FC);
  band->cornerRadius = 42;
  band->raycastTarget = false;
  Label("Line", hint, {0.5f, 0.5f}, {0, 0}, {700, 76}, "Tap a stack to smash it", 54, kInk);
  // Beside the button rather than in it, so that it reads as a text of its own, on the button's top right.
  const auto* button = hammerButton->GetComponent<hive::RectTransform>();
  // The button's centre plus half its size is its top right corner, and the last term pulls the
  // badge slightly inward: a 200 by 200 button at (0, 0) gives (88, 94). The badge also takes the
  // button's anchor, so both must share a parent for the sum to hold. The position is read once,
  // so a button moved later leaves its badge behind.
  const hive::Vector2 corner = button->anchoredPosition() + button->sizeDelta * 0.5f + hive::Vector2{-12, -6};
  GameObject* badge = UiObject("HammerCharges", gamePanel, button->anchorMin, corner, {76, 76});
  auto* dot = badge->AddComponent<hive::Image>();
  dot->color = Color::FromHex(0xC1121F);
  dot->cornerRadius = 38;
  dot->raycastTarget = false;
  hive::Text* count = Label("Charges", badge, {0.5f, 0.5f}, {0, 0}, {76, 76}, "", 54);
  // Kept on an object of its own, so that switching the hint or the badge off does not switch off
  // the component that shows them.
  auto* show = hive::CreateGameObject("HammerModeShow")->AddComponent<HammerModeShow>();
  show->hint = hint;
  show->chargeBadge = badge;
  show->chargeText = count;
  show->headAlongHandle = headAlongHandle;
  show->glowMesh = SharedMesh(hive::MeshPrimitive::HexPrism, "strike_glow");
  // The colour is the component's own default, so the component has to exist before this material
  // is made.
  show->glowMaterial = MakeMaterial("StrikeGlow", show->glowColor);
}

void AddTutorial(GameObject* gamePanel) {
  GameObject* area = FullScreen("Tutorial", gamePanel);
  // A light band just under the top row, the line in dark ink: the banner has the top edge, and the
  // offer fills the space below the board.
  GameObject* hint = UiObject("Hint", area, {0.5f, 1}, {0, kTopRowY - 110}, {990, 84});
  auto* band = hint->AddComponent<hive::Image>();
  band->color = Color::FromHex(0xF7F9FC);
  band->cornerRadius = 42;
  band->raycastTarget = false;
  hive::Text* line = Label("Line", hint, {0.5f, 0.5f}, {0, 0}, {960, 80}, "", 54, kInk);
  // Made after the hint, so that the hand is drawn over the line where the two meet. It takes no
  // touches, since it may lie over the very thing the player should tap.
  auto* hand = UiObject("Hand", area, {0.5f, 0.5f}, {0, 0}, {230, 230})->AddComponent<hive::Image>();
  hand->sprite = UiSprite(UiPicture::Hand);
  hand->raycastTarget = false;
  auto* tutorial = area->AddComponent<Tutorial>();
  tutorial->hand = hand;
  tutorial->hint = hint;
  tutorial->hintText = line;
}

namespace {

// The win card's line under the cash: a small chest and how far the next one is, or what it gave.
hive::Image* ChestLine(GameObject* won, hive::Text*& text) {
  GameObject* line = UiObject("ChestLine", won, {0.5f, 0.5f}, {0, -235}, {800, 90});
  // No sprite is set here: AddCardLines gives LevelEndShow both the shut and the open chest to
  // choose from.
  auto* icon = UiObject("ChestIcon", line, {0, 0.5f}, {40, 0}, {80, 80})->AddComponent<hive::Image>();
  icon->color = kChestBrown;
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // Centred at 55 and 690 wide, the text runs from -290 to 400, the line's right end. The icon
  // covers -400 to -320, which leaves a gap of 30 between them.
  text = Label("ChestText", line, {0.5f, 0.5f}, {55, 0}, {690, 90}, "", 54, kInk);
  text->alignment = hive::TextAlignment::MiddleLeft;
  return icon;
}

}  // namespace

void AddCardLines(hive::CanvasGroup* successCard, hive::CanvasGroup* failCard) {
  GameObject* won = &successCard->gameObject();
  hive::Text* score = Label("Score", won, {0.5f, 0.5f}, {0, -40}, {860, 90}, "", 64, kInk);
  GameObject* cash = UiObject("Cash", won, {0.5f, 0.5f}, {0, -138}, {320, 90});
  auto* icon = UiObject("CashIcon", cash, {0, 0.5f}, {50, 0}, {84, 84})->AddComponent<hive::Image>();
  icon->sprite = UiSprite(UiPicture::Cash);
  icon->color = Color::FromHex(0x4CB944);
  icon->cornerRadius = 16;
  icon->raycastTarget = false;
  hive::Text* amount = Label("Amount", cash, {0.5f, 0.5f}, {50, 0}, {200, 90}, "", 64, Color::FromHex(0x23733A));
  amount->alignment = hive::TextAlignment::MiddleLeft;
  // Nothing keeps a pointer to this label, because its words are fixed here, unlike the win card's
  // lines, which start empty.
  Label("Reason", &failCard->gameObject(), {0.5f, 0.5f}, {0, -110}, {860, 90}, "No free cell", 60, kInk);

  auto* show = hive::CreateGameObject("LevelEndShow")->AddComponent<LevelEndShow>();
  show->successCard = successCard;
  show->failCard = failCard;
  show->scoreText = score;
  show->cashText = amount;
  show->cashLine = cash;
  // The win card must already have children named "Title" and "Picture", holding a Text and an
  // Image: what Find returns is used directly.
  show->titleText = won->transform().Find("Title")->gameObject().GetComponent<hive::Text>();
  show->picture = won->transform().Find("Picture")->gameObject().GetComponent<hive::Image>();
  show->chestShut = UiSprite(UiPicture::Chest);
  show->chestOpen = UiSprite(UiPicture::OpenChest);
  show->chestColor = kChestBrown;
  // ChestLine returns the icon and hands the label back through its reference parameter, so a
  // plain local pointer receives it first.
  hive::Text* chestText = nullptr;
  show->chestIcon = ChestLine(won, chestText);
  show->chestText = chestText;
}

}  // namespace stackhive
