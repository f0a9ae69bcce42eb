#include "game/camera_manager.hpp"

#include "game/game_manager.hpp"

namespace stackhive {

void CameraManager::Awake() {
  MonoSingleton::Awake();
  vcamArr = {menuCam, gameCam, winCam, failCam};
}

void CameraManager::Start() {
  GameManager& game = *GameManager::instance;
  game.LevelStartedEvent.Add(this, &CameraManager::OnLevelStarted);
  game.LevelFailedEvent.Add(this, &CameraManager::OnLevelFailed);
  game.LevelSuccessEvent.Add(this, &CameraManager::OnLevelSuccess);
}

void CameraManager::OnDestroy() {
  if (!GameManager::instance) return;
  GameManager& game = *GameManager::instance;
  game.LevelStartedEvent.RemoveAllOf(this);
  game.LevelFailedEvent.RemoveAllOf(this);
  game.LevelSuccessEvent.RemoveAllOf(this);
}

void CameraManager::SetCam(CamType camType) {
  for (size_t i = 0; i < vcamArr.size(); ++i) {
    if (vcamArr[i]) vcamArr[i]->Priority = static_cast<int>(i) == static_cast<int>(camType) ? 50 : 0;
  }
}

void CameraManager::OnLevelSuccess() {
  SetCam(CamType::Win);
  if (confetti) confetti->Play(true);
}

}  // namespace stackhive
