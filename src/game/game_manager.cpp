#include "game/game_manager.hpp"

#include "board/grid_info_assigner.hpp"
#include "board/grid_manager.hpp"
#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "engine/services/haptics.hpp"
#include "game/canvas_manager.hpp"
#include "game/level_chests.hpp"
#include "hud/coins_manager.hpp"
#include "hud/economy_system.hpp"
#include "merge/cell_controller.hpp"
#include "persist/pref_keys.hpp"
#include "services/analytics_manager.hpp"

namespace stackhive {

void GameManager::Awake() {
  MonoSingleton::Awake();
  // The counter starts at 1 on a first run, so the level label reads "LEVEL 1" before anything has
  // been finished.
  if (!HasPref(PrefKeys::CumulativeStages)) WritePref(PrefKeys::CumulativeStages, 1);
  hive::Application::SetTargetFrameRate(999);
  hive::QualitySettings::SetVSyncCount(0);
  hive::Application::SetSleepTimeout(hive::SleepTimeout::NeverSleep);
}

void GameManager::Start() { StartCoroutine(SceneStart()); }

void GameManager::OnDestroy() {
  if (CanvasManager::instance) CanvasManager::instance->ScoreUpdatedEvent.Remove(this, &GameManager::OnScoreUpdated);
}

hive::Routine GameManager::SceneStart() {
  CanvasManager::instance->ScoreUpdatedEvent.Add(this, &GameManager::OnScoreUpdated);
  co_await hive::WaitForSeconds(0.5f);
  // The target is read from the grid's current level info half a second after the start; until
  // then it is 0.
  MaxTargetScore = GridManager::instance->CurrentGridInfo->scoreToWin;
  hive::Haptics::Init();
}

void GameManager::StartGame() {
  isLevelActive = true;
  LevelStartedEvent.Invoke();
  // A board with no free cell to drop on is lost now: no placement will ever come to ask.
  CheckFailStatus();
}

void GameManager::OnScoreUpdated(int score) {
  hive::Debug::Log(std::to_string(score) + " scoreee");
  // Scores can go on arriving above the target; the calls after the first end in EndGame's guard.
  if (score >= MaxTargetScore) EndGame(true);
}

void GameManager::CheckFailStatus() {
  // Not while score is on its way: a coin in flight, or a blast whose run has left its stack, may
  // still win the level. The last coin to land asks again.
  if (CoinsManager::Instance && CoinsManager::Instance->scoreInFlight()) return;
  if (!GridManager::instance) return;
  hive::Transform& grid = GridManager::instance->transform();
  int idleOccupied = 0;
  for (int i = 0; i < grid.childCount(); ++i) {
    const CellController* cell = grid.GetChild(i)->gameObject().GetComponent<CellController>();
    if (cell != nullptr && cell->blasting()) return;
    // A locked cell is full even after a neighbour has taken its tiles: no stack can go there.
    if (cell != nullptr && (cell->isOccupied || cell->isLocked) && !cell->IsAction) ++idleOccupied;
  }
  if (idleOccupied >= grid.childCount()) EndGame(false);
}

void GameManager::EndGame(bool success) {
  // A level ends once: no second reward, no loss after a win, no end before the start.
  if (!isLevelActive) return;
  hive::Debug::Log("game ended");
  isLevelActive = false;
  isLevelSuccessful = success;
  hive::Debug::Log("level ended");
  LevelEndedEvent.Invoke();
  if (success) {
    hive::Debug::Log("success");
    // The pay and the next stage reach the disk in one step: a stop in between neither loses the pay nor
    // pays the same level twice.
    const hive::CommitScope commit;
    const int level = StageOnBoard();
    LevelSuccessEvent.Invoke();
    if (EconomySystem::instance) EconomySystem::instance->AddCash(10);
    // A chest's pay and its mark go with the level's, so that a stop can neither lose it nor pay it twice.
    if (IsChestLevel(level) && ReadPref(PrefKeys::LastChestLevel) < level) {
      WritePref(PrefKeys::LastChestLevel, level);
      chestOpened = true;
      if (EconomySystem::instance) EconomySystem::instance->AddCash(kChestCash);
    }
    AddToPref(PrefKeys::CumulativeStages, 1);
    stageBooked_ = true;
    if (AnalyticsManager::instance) AnalyticsManager::instance->SendCustomMessage("Level_Completed");
  } else {
    LevelFailedEvent.Invoke();
    if (AnalyticsManager::instance) AnalyticsManager::instance->SendCustomMessage("Level_Failed");
  }
}

int GameManager::GetTotalStagePlayed() { return ReadPref(PrefKeys::CumulativeStages); }

void GameManager::NextStage() {
  if (!stageBooked_) AddToPref(PrefKeys::CumulativeStages, 1);
  stageBooked_ = false;
  int next = 0;
  if (ReadPref(PrefKeys::RandomizeStages) != 0) {
    next = RandomStage();
  } else {
    const int b = hive::SceneManager::GetActiveScene().buildIndex;
    if (b + 1 == hive::SceneManager::sceneCountInBuildSettings()) {
      next = RandomStage();
      WritePref(PrefKeys::RandomizeStages, 1);
    } else {
      next = b + 1;
    }
  }
  WritePref(PrefKeys::LastPlayedStage, next);
  LevelAboutToChangeEvent.Invoke();
  RestartStage();
}

void GameManager::RestartStage() { hive::SceneManager::LoadScene(hive::SceneManager::GetActiveScene().buildIndex); }

int GameManager::RandomStage() { return hive::Random::Range(2, hive::SceneManager::sceneCountInBuildSettings()); }

}  // namespace stackhive
