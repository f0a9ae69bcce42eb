/*
 * Turns level events into camera priorities and refits each camera's field of view to the screen
 * every frame. Awake fills `vcamArr` in CamType order and keeps the original angles, which Update
 * reads and does not change. Start subscribes to the game manager, and OnDestroy undoes that.
 */
#include "game/camera_manager.hpp"

#include <cmath>

#include "game/game_manager.hpp"

namespace stackhive {

void CameraManager::Awake() {
  MonoSingleton::Awake();
  vcamArr = {menuCam, gameCam, winCam, failCam};
  for (size_t i = 0; i < vcamArr.size(); ++i) {
    // Zero marks a missing camera or one with no field of view of its own; Update skips it.
    widestFieldOfView_[i] = vcamArr[i] ? vcamArr[i]->fieldOfView.value_or(0.0f) : 0.0f;
  }
}

float CameraManager::FieldOfViewFor(float fieldOfView, float aspect) {
  if (aspect <= 0 || aspect >= kWidestAspect) return fieldOfView;
  // Width in view goes with tan(angle / 2) * aspect, so the tangent grows as the aspect shrinks:
  // 60 degrees at aspect 0.45 gives 0.577 * 1.25 = 0.722, about 71.6 degrees.
  const float halfHeight = std::tan(fieldOfView * 0.5f * hive::Mathf::Deg2Rad) * kWidestAspect / aspect;
  return 2.0f * std::atan(halfHeight) * hive::Mathf::Rad2Deg;
}

// Before the camera brain reads the cameras in its LateUpdate.
void CameraManager::Update() {
  const hive::ScreenState& screen = world().screen();
  // A screen of no height gives aspect 0, for which FieldOfViewFor returns the angle unchanged.
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0;
  for (size_t i = 0; i < vcamArr.size(); ++i) {
    if (vcamArr[i] && widestFieldOfView_[i] > 0) {
      // Computed from the stored angle, not the current one, or the widening would pile up frame
      // after frame.
      vcamArr[i]->fieldOfView = FieldOfViewFor(widestFieldOfView_[i], aspect);
    }
  }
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
