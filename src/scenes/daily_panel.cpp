/*
 * Builds the daily-reward card and the timer object that runs it, and wires the two together.
 * BuildDailyPanel makes the card, then the timer, then fills the timer's fields with the icons,
 * the seven day rows, the labels, the claim button and the cash pictures. The table of the week
 * sets what a row gives, and the row's place in it is its day, counted from 0. A claim goes
 * through the timer's Claim from either the claim button or the current day's row.
 */
#include "scenes/daily_panel.hpp"

#include <array>
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "meta/daily_reward_timer.hpp"
#include "meta/orb_custom_reward_methods.hpp"
#include "meta/orb_daily_reward_button.hpp"
#include "scenes/cash_fly_out.hpp"
#include "scenes/menu_card.hpp"
#include "scenes/settings_panel.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;

namespace {

// The amount is counted in units of the kind beside it: {Cash, 50} is 50 cash.
struct DayRow {
  _Reward kind;
  int value;
};

// A week that builds up: cash most days, diamonds on three.
constexpr std::array<DayRow, 7> kWeek = {{{_Reward::Cash, 50},
                                          {_Reward::Cash, 100},
                                          {_Reward::Diamond, 5},
                                          {_Reward::Cash, 150},
                                          {_Reward::Diamond, 10},
                                          {_Reward::Cash, 250},
                                          {_Reward::Diamond, 25}}};

Picture Icon(const char* name, UiPicture picture) { return {name, UiSprite(picture)}; }

// Its top, and the close button on it, stay clear of the banner's band.
constexpr float kCardHeight = 1480;
constexpr float kFirstDayY = 500;
// A row is 100 high, so this leaves 12 between rows. The seventh is centred at 500 - 6 * 112 =
// -172 and ends at -222, just above the diamonds line, whose top is at -242.
constexpr float kDayPitch = 112;

// The week as a list, one day a row from the top.
hive::Vector2 DayPlace(int day) { return {0, kFirstDayY - kDayPitch * static_cast<float>(day)}; }

// Takes a day from 0 to 6, which indexes the table without a check; the object's name counts from
// 1, so day 0 is "Day1".
Orb_DailyRewardButton* DayButton(GameObject* panel, DailyRewardTimer* timer, int day) {
  GameObject* go = UiObject(("Day" + std::to_string(day + 1)).c_str(), panel, {0.5f, 0.5f}, DayPlace(day), {800, 100});
  auto* face = go->AddComponent<hive::Image>();
  face->cornerRadius = 30;
  auto* button = go->AddComponent<Orb_DailyRewardButton>();
  button->_reward = kWeek[static_cast<size_t>(day)].kind;
  button->rewardDay = static_cast<RewardDay>(day);
  button->rewardValue = kWeek[static_cast<size_t>(day)].value;
  button->dayText = Label("DayText", go, {0.5f, 0.5f}, {-230, 0}, {300, 90}, "", 54, kInk);
  button->dayText->alignment = hive::TextAlignment::MiddleLeft;
  auto* icon = UiObject("Icon", go, {0.5f, 0.5f}, {0, 0}, {84, 84})->AddComponent<hive::Image>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // Whatever is not cash gets the blue, so a new kind of reward in the table needs its own case
  // here.
  icon->color = button->_reward == _Reward::Cash ? Color::FromHex(0x4CB944) : Color::FromHex(0x3FA7D6);
  button->rewardIcon = icon;
  button->rewardText = Label("RewardText", go, {0.5f, 0.5f}, {215, 0}, {330, 90}, "", 54, kInk);
  button->rewardText->alignment = hive::TextAlignment::MiddleLeft;
  // The day to claim takes the claim as the claim button does; the others only answer the press.
  go->AddComponent<hive::Button>()->onClick.Add(*timer, [timer, day] {
    PlayMenuClick();
    // The index is read at the press, not when the row is built, so the handler stays right as the
    // timer moves on: at index 2, Day3 claims.
    if (timer->currentIndex() == day) timer->Claim();
  });
  return button;
}

}  // namespace

GameObject* BuildDailyPanel(GameObject* canvas, GameObject* cashTarget) {
  GameObject* panel = MenuCard("DailyPanel", canvas, "DAILY REWARDS", "DailyCloseButton", kCardHeight);
  // Made without a parent, so hiding the card does not switch the timer off with it.
  auto* timer = hive::CreateGameObject("DailyRewardTimer")->AddComponent<DailyRewardTimer>();
  timer->dailyPanel = panel;
  timer->cashIcon = Icon("DailyCash", UiPicture::Cash);
  timer->diamondIcon = Icon("DailyDiamond", UiPicture::Diamond);
  timer->specialIcon = Icon("DailySpecial", UiPicture::Gift);
  timer->rewardMethods = timer->gameObject().AddComponent<Orb_CustomRewardMethods>();
  // Added in day order, so that a button's place in the list is its day.
  for (int day = 0; day < 7; ++day) timer->dayButtons.emplace_back(DayButton(panel, timer, day));
  timer->diamondsText = Label("DiamondsText", panel, {0.5f, 0.5f}, {0, -282}, {760, 80}, "", 54, kInk);
  timer->timerText = Label("TimerText", panel, {0.5f, 0.5f}, {0, -372}, {800, 80}, "", 54, kInk);
  hive::Button* claim = RoundButton("DailyClaimButton", panel, {0, -520}, "CLAIM", kButtonGreen, {520, 150}, 72);
  claim->onClick.Add(*timer, [timer] {
    PlayMenuClick();
    timer->Claim();
  });
  timer->claimButton = claim;
  timer->claimCaption = CaptionOf(claim);
  // Over the days, so that the claimed reward flies out of its row.
  timer->cashObjects = CashPictures(panel);
  timer->cashTarget = cashTarget;
  return panel;
}

}  // namespace stackhive
