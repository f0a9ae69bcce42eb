/*
 * Keeps two lesson flags, set in Start from saved preferences and after that only ever cleared. A
 * placement event clears one and a per-frame look for a blasting cell clears the other, each
 * saving its preference. LateUpdate then shows or hides the hint and works out the hand's place,
 * size and opacity from a looping clock; the clock and the chosen cell carry over between frames.
 */
#include "hud/tutorial.hpp"

#include <cmath>

#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/tween/ease.hpp"
#include "game/game_manager.hpp"
#include "hud/coins_manager.hpp"
#include "hud/set_shown.hpp"
#include "merge/cell_controller.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"
#include "stacks/stack_handover.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

// Where a hand of this size stands so that its fingertip, at (0.45, 0.93) of its picture, touches a point.
hive::Vector2 HandCentreFor(hive::Vector2 tip, hive::Vector2 size) {
  // The fingertip lies 0.05 of the width left of the picture's centre and 0.43 of its height above
  // it, so a hand 200 square is centred 10 right of the tip and 86 below.
  return tip + hive::Vector2{0.05f * size.x, -0.43f * size.y};
}

}  // namespace

std::string Tutorial::HintFor(int blastObjective) {
  return "Stack " + std::to_string(blastObjective + 1) + " of one colour to clear them";
}

void Tutorial::Start() {
  const bool firstLevel = GameManager::GetTotalStagePlayed() == 1;
  teachPlace_ = firstLevel && ReadPref(PlacedKey) == 0;
  teachBlast_ = firstLevel && ReadPref(BlastedKey) == 0;
  if (hintText && GameManager::instance) hintText->text = HintFor(GameManager::instance->BlastObjectiveAmount);
  if (InputManager::instance) InputManager::instance->StackPlacedOnGridEvent.Add(this, &Tutorial::OnPlaced);
  if (hand) SetShown(hand->gameObject(), false);
  if (hint) SetShown(*hint, false);
}

void Tutorial::OnPlaced(PickableStack*) {
  // Later placements raise the event too; this keeps the preference to one write.
  if (!teachPlace_) return;
  teachPlace_ = false;
  WritePref(PlacedKey, 1);
}

void Tutorial::LateUpdate() {
  const GameManager* game = GameManager::instance.get();
  const bool playing = game != nullptr && game->isLevelActive;
  if (teachBlast_ && GridManager::instance) {
    for (const auto& cell : GridManager::instance->cells) {
      // Blasts are found by polling, before the hint is set below, so the hint goes in the same
      // frame.
      if (!cell || !cell->blasting()) continue;
      teachBlast_ = false;
      WritePref(BlastedKey, 1);
      break;
    }
  }
  if (hint) SetShown(*hint, playing && teachBlast_);
  MoveHand(playing && teachPlace_);
}

const PickableStack* Tutorial::StackToShow() const {
  const StackSpawner* spawner = StackSpawner::instance.get();
  if (spawner == nullptr) return nullptr;
  const PickableStack* shown = nullptr;
  for (const auto& stack : spawner->stacks) {
    // While a stack is held the player is already doing it.
    if (stack && stack->IsPicked) return nullptr;
    if (shown == nullptr && stack && !stack->hexagons.empty()) shown = stack.get();
  }
  // The middle one of the offer when it is there.
  const size_t middle = spawner->stacks.size() / 2;
  // Of three stacks this is index 1; an empty offer fails the size test. If the middle one is
  // missing or has no tiles, the first with tiles stands.
  if (middle < spawner->stacks.size() && spawner->stacks[middle] && !spawner->stacks[middle]->hexagons.empty())
    shown = spawner->stacks[middle].get();
  return shown;
}

CellController* Tutorial::CellToShow() const {
  if (!GridManager::instance) return nullptr;
  // The free cell nearest the middle of the board.
  hive::Vector3 middle;
  int count = 0;
  for (const auto& cell : GridManager::instance->cells) {
    if (!cell) continue;
    // Cells that cannot take a stack count too, so the middle does not depend on which are free.
    middle = middle + cell->transform().position();
    ++count;
  }
  if (count == 0) return nullptr;
  middle = middle * (1.0f / static_cast<float>(count));
  CellController* best = nullptr;
  float nearest = 0;
  for (const auto& cell : GridManager::instance->cells) {
    if (!cell || !cell->isOpen || !CanTakeStack(*cell)) continue;
    const float d = (cell->transform().position() - middle).magnitude();
    if (best == nullptr || d < nearest) {
      best = cell.get();
      nearest = d;
    }
  }
  return best;
}

void Tutorial::MoveHand(bool shown) {
  if (!hand) return;
  const hive::Camera* camera = hive::Camera::main();
  auto* area = GetComponent<hive::RectTransform>();
  auto* rect = hand->GetComponent<hive::RectTransform>();
  const PickableStack* stack = shown ? StackToShow() : nullptr;
  // The cell is kept from frame to frame so the hand does not change course mid-drag, and dropped
  // once it can no longer take a stack.
  if (target_ && (!target_->isOpen || !CanTakeStack(*target_))) target_ = {};
  if (stack != nullptr && !target_) target_ = CellToShow();
  if (camera == nullptr || area == nullptr || rect == nullptr || stack == nullptr || !target_) {
    SetShown(hand->gameObject(), false);
    // The next showing then starts at the beginning of the drag.
    clock_ = 0;
    return;
  }
  SetShown(hand->gameObject(), true);
  clock_ = std::fmod(clock_ + hive::Time::deltaTime(), loopSeconds);
  const float step = GridManager::instance ? GridManager::instance->VERTICAL_PLACEMENT_OFFSET : 0.2f;
  const hive::Vector3 top =
      stack->transform().position() + hive::Vector3(0, step * static_cast<float>(stack->hexagons.size()), 0);
  const hive::Vector2 from = CoinsManager::WordPointToCanvasPoint(*camera, top, *area);
  // The finger ends where it carries the stack over the cell, as a player's must.
  const auto* carrier = stack->GetComponent<StackFollower>();
  const hive::Vector3 spot = target_->GetCenter();
  const hive::Vector2 to =
      CoinsManager::WordPointToCanvasPoint(*camera, carrier != nullptr ? carrier->FingerSpot(spot) : spot, *area);
  // Appear on the stack, press, carry it to the cell, let go and fade, then a pause.
  const float t = clock_;
  // At 0.35 s the hand has shrunk to 0.925, and at 1.8 s it is half faded. With a loop of 2.4 s it
  // stays invisible for the last 0.45 s.
  float alpha = 1;
  float press = 1;
  float along = 0;
  if (t < 0.25f) {
    alpha = t / 0.25f;
  } else if (t < 0.45f) {
    press = 1 - 0.15f * (t - 0.25f) / 0.2f;
  } else if (t < 1.45f) {
    press = 0.85f;
    // This phase lasts exactly one second, so the time since its start already runs from 0 to 1.
    along = hive::EvaluateEase(hive::Ease::InOutSine, t - 0.45f);
  } else if (t < 1.65f) {
    along = 1;
    press = 0.85f + 0.15f * (t - 1.45f) / 0.2f;
  } else {
    along = 1;
    alpha = t < 1.95f ? 1 - (t - 1.65f) / 0.3f : 0;
  }
  const hive::Vector2 tip = from + (to - from) * along;
  // Taking the offset from the shrunken size keeps the fingertip on its point while the hand
  // presses.
  rect->SetAnchoredPosition(HandCentreFor(tip, rect->sizeDelta * press));
  rect->transform().localScale = {press, press, 1};
  hand->color.a = alpha;
}

}  // namespace stackhive
