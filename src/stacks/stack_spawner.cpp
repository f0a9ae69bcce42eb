/*
 * Deals the offered stacks, fills each with coloured tiles, and deals again once the last is
 * placed or a rewarded video has paid for new ones. Awake gathers the slots that SpawnStacks
 * indexes, and Start deals before it subscribes to placements and scores. Placements shrink the
 * shared `stacks` list until it is empty and a new deal follows; scores only raise the colour
 * bound, which the next deal reads.
 */
#include "stacks/stack_spawner.hpp"

#include "board/grid_manager.hpp"
#include "board/hexagon_controller.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/tween/tweening.hpp"
#include "game/canvas_manager.hpp"
#include "persist/pref_keys.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_manager.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/unique_sequence_generator.hpp"

namespace stackhive {

void StackSpawner::Awake() {
  MonoSingleton::Awake();
  maxColorVarierty = 3;
  spawnPoints.clear();
  CollectSpawnPoints(transform());
}

void StackSpawner::CollectSpawnPoints(hive::Transform& t) {
  // The spawner's own transform lands at index 0, so the slots begin at 1 and follow depth first.
  // An inactive child is left out with its whole subtree, and a deal needs at least `_count`
  // active descendants.
  spawnPoints.push_back(&t);
  for (int i = 0; i < t.childCount(); ++i) {
    hive::Transform& child = *t.GetChild(i);
    if (child.gameObject().activeInHierarchy()) CollectSpawnPoints(child);
  }
}

void StackSpawner::Start() {
  SpawnStacks();
  InputManager::instance->StackPlacedOnGridEvent.Add(this, &StackSpawner::OnStackPlaced);
  CanvasManager::instance->ScoreUpdatedEvent.Add(this, &StackSpawner::OnScoreUpdated);
}

void StackSpawner::OnDestroy() {
  if (InputManager::instance) InputManager::instance->StackPlacedOnGridEvent.RemoveAllOf(this);
  if (CanvasManager::instance) CanvasManager::instance->ScoreUpdatedEvent.RemoveAllOf(this);
}

// Expects an empty list: `_startPos` uses `i + 1` and the moves use `j + 1`, which name the same
// slot only when the deal starts at index 0.
void StackSpawner::SpawnStacks() {
  hive::Sequence sequence = hive::Tweens::Sequence(*this);
  const hive::Vector3 from = spawnPoint ? spawnPoint->transform().position() : transform().position();
  for (int i = 0; i < _count; ++i) {
    hive::GameObject* stackObject = hive::Instantiate(stackPrefab, from, hive::Quaternion::identity(), nullptr);
    auto* stack = stackObject->GetComponent<PickableStack>();
    stack->_startPos = spawnPoints[static_cast<size_t>(i) + 1]->position();
    stacks.emplace_back(stack);
    // Stacks dealt earlier get a move again on each pass, so three stacks make 1 + 2 + 3 = 6
    // moves.
    for (size_t j = 0; j < stacks.size(); ++j) {
      if (!stacks[j]) continue;
      sequence.Prepend(
          hive::TweenMove(stacks[j]->transform(), spawnPoints[j + 1]->position(), 0.2f).SetEase(hive::Ease::OutBack));
    }
  }
  SpawnHex();
}

void StackSpawner::SpawnHex() {
  GridManager& grid = *GridManager::instance;
  for (auto& ref : stacks) {
    PickableStack* stack = ref.get();
    if (stack == nullptr) continue;
    // Gives 1 to 4 tiles, as the upper end is excluded. With three colours even the shortest
    // exhausted row, such as 1, 2, 3, 3, holds four, so no stack comes up short.
    const int count = hive::Random::Range(1, 5);
    const std::vector<int> colours =
        UniqueSequenceGenerator::instance->GenerateUniqueSequence(1, maxColorVarierty + 1, count);
    for (size_t idx = 0; idx < colours.size(); ++idx) {
      grid.CreateTileAt(hexagonPrefab, static_cast<TextureEnum>(colours[idx]), stack->transform(),
                        {0, grid.VERTICAL_PLACEMENT_OFFSET * static_cast<float>(idx), 0});
    }
  }
}

void StackSpawner::OnScoreUpdated(int score) {
  if (scoreTresholds.empty()) return;
  const int t = scoreTresholds[static_cast<size_t>(tresholdIndex)];
  // One score event adds at most one colour, even when the score passes several thresholds at
  // once. The index stops at the last threshold, which then serves for any steps left up to 5.
  if (score > t && maxColorVarierty < 5) {
    if (tresholdIndex < static_cast<int>(scoreTresholds.size()) - 1) ++tresholdIndex;
    ++maxColorVarierty;
  }
  if (maxColorVarierty == 5) CanvasManager::instance->ScoreUpdatedEvent.Remove(this, &StackSpawner::OnScoreUpdated);
}

void StackSpawner::OnStackPlaced(PickableStack* stackToRemove) {
  // Dead references go too, so they cannot hold back the next deal.
  std::erase_if(stacks, [stackToRemove](const hive::Ref<PickableStack>& s) { return !s || s.get() == stackToRemove; });
  if (stacks.empty()) SpawnStacks();
}

void StackSpawner::RespawnStack() {
  // New stacks a video paid for and the game never dealt are dealt without another video.
  if (ReadPref(PrefKeys::OwedNewStacks) > 0) {
    PayNewStacks();
    return;
  }
  // The ad may end after the scene that asked for it has gone; then the stacks stay owed.
  AdsManager::instance->_ShowRewardedAd(PrefKeys::OwedNewStacks, {this, &StackSpawner::PayNewStacks}, nullptr);
}

void StackSpawner::PayNewStacks() {
  const hive::CommitScope commit;
  TakeOwed(PrefKeys::OwedNewStacks);
  bool heldOneOfThem = false;
  for (auto& stack : stacks) {
    if (!stack) continue;
    heldOneOfThem = heldOneOfThem || stack->IsPicked;
    hive::Destroy(&stack->gameObject());
  }
  // A stack in the player's hand goes with the others, and with it the hold on picking.
  if (heldOneOfThem && InputManager::instance) InputManager::instance->SetBlockPicking(false);
  stacks.clear();
  if (AnalyticsManager::instance) AnalyticsManager::instance->SendCustomMessage("Rewarded_Spawn_Stack");
  SpawnStacks();
}

}  // namespace stackhive
