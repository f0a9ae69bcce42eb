#pragma once
#include <string>

#include "engine/engine.hpp"
#include "game/mono_singleton.hpp"

namespace stackhive {

// The level's hub: starts it, ends it with success or failure, pays the
// reward, and tells the rest of the game through the level events.
class GameManager : public MonoSingleton<GameManager> {
 public:
  bool isLevelActive = false;
  bool isLevelSuccessful = false;
  hive::Event<> LevelStartedEvent;
  hive::Event<> LevelEndedEvent;
  hive::Event<> LevelSuccessEvent;
  hive::Event<> LevelFailedEvent;
  hive::Event<> LevelAboutToChangeEvent;

  hive::Ref<hive::GameObject> hammer;
  int BlastObjectiveAmount = 9;
  int MaxTargetScore = 0;

  inline static const std::string lastPlayedStageKey = "n_lastPlayedStage";
  inline static const std::string randomizeStagesKey = "n_randomizeStages";
  inline static const std::string cumulativeStagePlayedKey = "n_cumulativeStages";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void EndGame(bool success);
  void CheckFailStatus();

  // Stage progression.
  static int GetTotalStagePlayed();
  void NextStage();
  void RestartStage();

 private:
  hive::Routine SceneStart();
  void OnScoreUpdated(int score);
  int RandomStage();
};

}  // namespace stackhive
