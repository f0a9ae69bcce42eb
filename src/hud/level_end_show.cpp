/*
 * Plays the end of a level: the stacks sink, then the win or fail card fades in. OnLevelEnded
 * starts this and hands the card to Reveal, which waits out the sinking, has a win card filled in
 * and, if a chest was opened, sets the time at which LateUpdate calls OpenChest. Cash added after
 * the end is summed by OnCashAdded, while LateUpdate keeps the score label current.
 */
#include "hud/level_end_show.hpp"

#include <cstdio>
#include <string>

#include "engine/services/feedback.hpp"
#include "engine/tween/tweening.hpp"
#include "game/canvas_manager.hpp"
#include "game/game_manager.hpp"
#include "game/level_chests.hpp"
#include "hud/economy_system.hpp"
#include "hud/score_popups.hpp"
#include "merge/cell_controller.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

// Alpha alone would only make the card invisible, so its input is turned off as well; Reveal
// brings both back.
void HideCard(hive::CanvasGroup* card) {
  if (card == nullptr) return;
  card->alpha = 0;
  card->interactable = false;
}

}  // namespace

void LevelEndShow::Start() {
  HideCard(successCard.get());
  HideCard(failCard.get());
  if (GameManager::instance) GameManager::instance->LevelEndedEvent.Add(this, &LevelEndShow::OnLevelEnded);
  if (EconomySystem::instance) EconomySystem::instance->CashAdded.Add(this, &LevelEndShow::OnCashAdded);
  if (cashLine) cashLine->SetActive(false);
}

void LevelEndShow::Sink(hive::Transform& stack) const {
  hive::TweenScale(stack, 0.0f, sinkSeconds).SetEase(hive::Ease::InBack).SetLink(*this);
}

void LevelEndShow::OnLevelEnded() {
  // A second pass would sink the stacks again and start another Reveal.
  if (ended_) return;
  ended_ = true;
  // The stacks shrink as they go down (the cells lower theirs themselves), the offer with them.
  if (GridManager::instance) {
    for (const auto& cell : GridManager::instance->cells) {
      if (cell && cell->HexStackParent != nullptr) Sink(*cell->HexStackParent);
    }
  }
  if (StackSpawner::instance) {
    for (const auto& stack : StackSpawner::instance->stacks) {
      if (!stack) continue;
      Sink(stack->transform());
      if (!stack->IsPicked) hive::TweenMoveY(stack->transform(), stack->transform().position().y - 3, sinkSeconds);
    }
  }
  const bool won = GameManager::instance && GameManager::instance->isLevelSuccessful;
  hive::Feedback::Play(won ? "Win" : "Lose");
  StartCoroutine(Reveal(won ? successCard : failCard));
}

void LevelEndShow::OnCashAdded(int amount) {
  // Cash added before the end is not counted as the level's reward. Later payments add up: 50 and
  // then 20 show as +70.
  if (!ended_) return;
  reward_ += amount;
  if (cashText) cashText->text = PlusAmount(reward_);
  if (cashLine) cashLine->SetActive(reward_ != 0);
}

hive::Routine LevelEndShow::Reveal(hive::Ref<hive::CanvasGroup> card) {
  const bool won = card == successCard;
  co_await hive::WaitForSeconds(sinkSeconds);
  if (!card) co_return;
  // By now the win has paid, the chest's cash included.
  if (won) WriteWinCard();
  revealed_ = true;
  card->interactable = true;
  hive::TweenFade(*card, 1.0f, revealSeconds).SetLink(*this);
  if (won && GameManager::instance && GameManager::instance->chestOpened) {
    // With the default times the chest opens 0.8 seconds from here: 0.3 for the fade and 0.5 of
    // standing shut.
    chestOpens_ = hive::Time::time() + revealSeconds + chestSeconds;
  }
}

void LevelEndShow::WriteWinCard() {
  const GameManager* game = GameManager::instance.get();
  const int level = game != nullptr ? game->StageOnBoard() : GameManager::GetTotalStagePlayed();
  const bool chest = game != nullptr && game->chestOpened;
  char line[64];
  std::snprintf(line, sizeof line, "LEVEL %d COMPLETE!", level);
  if (titleText) titleText->text = line;
  // Without a chest the picture keeps the sprite and colour it already has.
  if (chest && picture) {
    picture->sprite = chestShut;
    picture->color = chestColor;
  }
  if (chestIcon) chestIcon->sprite = chest ? chestOpen : chestShut;
  if (chestText) {
    const int left = LevelsToNextChest(level);
    if (chest) {
      std::snprintf(line, sizeof line, "Chest opened: +%d", kChestCash);
    } else {
      std::snprintf(line, sizeof line, "%d level%s to the next chest", left, left == 1 ? "" : "s");
    }
    chestText->text = line;
    // The chest's line shows once the chest has opened.
    chestText->gameObject().SetActive(!chest);
  }
  // On a chest's level the icon stays hidden along with the line until OpenChest turns both on.
  if (chestIcon) chestIcon->gameObject().SetActive(!chest);
}

void LevelEndShow::OpenChest() {
  // Negative again, or LateUpdate would open the chest anew on every later frame.
  chestOpens_ = -1;
  if (picture) {
    picture->sprite = chestOpen;
    hive::Transform& shown = picture->transform();
    const hive::Vector3 resting = shown.localScale;
    // The two yoyo loops take the picture up to 1.25 times its resting size and back, 0.15 seconds
    // each way.
    hive::TweenScale(shown, resting * 1.25f, 0.15f).SetEase(hive::Ease::OutQuad).SetLoops(2, hive::LoopType::Yoyo);
  }
  if (chestText) chestText->gameObject().SetActive(true);
  if (chestIcon) chestIcon->gameObject().SetActive(true);
}

void LevelEndShow::LateUpdate() {
  if (chestOpens_ >= 0 && hive::Time::time() >= chestOpens_) OpenChest();
  // Coins still on their way when the level was won count on the card as they land.
  const int score = CanvasManager::instance ? CanvasManager::instance->currentScore : 0;
  // shownScore_ starts at -1, so a score of 0 is still written once; after that the text is
  // rebuilt only when the score changes.
  if (!scoreText || score == shownScore_) return;
  shownScore_ = score;
  scoreText->text = "SCORE " + std::to_string(score);
}

}  // namespace stackhive
