#pragma once
#include <vector>

#include "engine/engine.hpp"
#include "engine/mono_singleton.hpp"

namespace stackhive {

class PickableStack;

// Keeps the three offered stacks below the board, refilling them all when
// the last has been placed, with more colours as the score grows.
class StackSpawner : public hive::MonoSingleton<StackSpawner> {
 public:
  static constexpr int _count = 3;

  hive::Template stackPrefab;
  hive::Template hexagonPrefab;
  hive::Ref<hive::GameObject> spawnPoint;
  std::vector<int> scoreTresholds;
  int maxColorVarierty = 3;
  int tresholdIndex = 0;
  std::vector<hive::Transform*> spawnPoints;
  std::vector<hive::Ref<PickableStack>> stacks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RespawnStack();
  // Deals three new stacks for a video's reward, and takes the reward off what is owed.
  void PayNewStacks();
  bool CheckCanSpawn() const { return stacks.empty(); }

 private:
  void SpawnStacks();
  void SpawnHex();
  void OnStackPlaced(PickableStack* stackToRemove);
  void OnScoreUpdated(int score);
  void CollectSpawnPoints(hive::Transform& t);
};

}  // namespace stackhive
