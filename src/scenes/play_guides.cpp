#include "scenes/play_guides.hpp"

#include "engine/ui/ui.hpp"
#include "hud/board_signs.hpp"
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
  auto* icon = UiObject("ChestIcon", line, {0, 0.5f}, {40, 0}, {80, 80})->AddComponent<hive::Image>();
  icon->color = kChestBrown;
  icon->preserveAspect = true;
  icon->raycastTarget = false;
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
  Label("Reason", &failCard->gameObject(), {0.5f, 0.5f}, {0, -110}, {860, 90}, "No free cell", 60, kInk);

  auto* show = hive::CreateGameObject("LevelEndShow")->AddComponent<LevelEndShow>();
  show->successCard = successCard;
  show->failCard = failCard;
  show->scoreText = score;
  show->cashText = amount;
  show->cashLine = cash;
  show->titleText = won->transform().Find("Title")->gameObject().GetComponent<hive::Text>();
  show->picture = won->transform().Find("Picture")->gameObject().GetComponent<hive::Image>();
  show->chestShut = UiSprite(UiPicture::Chest);
  show->chestOpen = UiSprite(UiPicture::OpenChest);
  show->chestColor = kChestBrown;
  hive::Text* chestText = nullptr;
  show->chestIcon = ChestLine(won, chestText);
  show->chestText = chestText;
}

}  // namespace stackhive
