#pragma once
#include <string_view>

#include "engine/engine.hpp"
#include "engine/mono_singleton.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

// The level's hub: starts it, ends it with success or failure, pays the
// reward, and tells the rest of the game through the level events.
class GameManager : public hive::MonoSingleton<GameManager> {
 public:
  bool isLevelActive = false;
  bool isLevelSuccessful = false;
  // The won level was a chest's and its chest paid out.
  bool chestOpened = false;
  hive::Event<> LevelStartedEvent;
  hive::Event<> LevelEndedEvent;
  hive::Event<> LevelSuccessEvent;
  hive::Event<> LevelFailedEvent;
  hive::Event<> LevelAboutToChangeEvent;

  hive::Ref<hive::GameObject> hammer;
  int BlastObjectiveAmount = 9;
  int MaxTargetScore = 0;

  // The stage keys by their names here; the key table holds them once.
  static constexpr std::string_view lastPlayedStageKey = PrefKeys::LastPlayedStage.name;
  static constexpr std::string_view randomizeStagesKey = PrefKeys::RandomizeStages.name;
  static constexpr std::string_view cumulativeStagePlayedKey = PrefKeys::CumulativeStages.name;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void EndGame(bool success);
  // The loss rule: no cell is free and none is busy. Asked at the start, at each end of a merge
  // routine, when a coin lands, and after every other change of the board (an unlock, a strike).
  void CheckFailStatus();

  // Stage progression.
  static int GetTotalStagePlayed();
  // The stage of the level on the board, which a win has already booked past.
  int StageOnBoard() const { return GetTotalStagePlayed() - (stageBooked_ ? 1 : 0); }
  void NextStage();
  void RestartStage();

 private:
  hive::Routine SceneStart();
  void OnScoreUpdated(int score);
  int RandomStage();

  // A won level's next stage is booked with its pay, so that the pay and the stage reach the disk together;
  // continuing then raises the stage no further.
  bool stageBooked_ = false;
};

}  // namespace stackhive
