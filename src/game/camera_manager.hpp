#pragma once
#include <array>

#include "engine/camera/virtual_camera.hpp"
#include "engine/engine.hpp"
#include "engine/mono_singleton.hpp"
#include "engine/services/particle_system.hpp"

namespace stackhive {

// Switches the four virtual cameras with the level and plays the confetti on a win. On a screen
// narrower than the widest shape the game is drawn at, the cameras see further up and down, so that
// they show as much across as there and the board keeps its sides in view.
class CameraManager : public hive::MonoSingleton<CameraManager> {
 public:
  enum class CamType { Menu = 0, Game = 1, Win = 2, Fail = 3 };

  // The widest shape the game is drawn at, width over height (a phone held upright).
  static constexpr float kWidestAspect = 9.0f / 16.0f;
  // The vertical field of view that shows as much across at `aspect` as `fieldOfView` shows at
  // kWidestAspect; at that shape or wider, `fieldOfView` itself.
  static float FieldOfViewFor(float fieldOfView, float aspect);

  hive::Ref<hive::VirtualCamera> menuCam;
  hive::Ref<hive::VirtualCamera> gameCam;
  hive::Ref<hive::VirtualCamera> winCam;
  hive::Ref<hive::VirtualCamera> failCam;
  hive::Ref<hive::ParticleSystem> confetti;
  std::array<hive::Ref<hive::VirtualCamera>, 4> vcamArr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetCam(CamType camType);
  hive::VirtualCamera* GetCam(CamType camType) const { return vcamArr[static_cast<size_t>(camType)].get(); }

 private:
  void OnLevelStarted() { SetCam(CamType::Game); }
  void OnLevelFailed() { SetCam(CamType::Fail); }
  void OnLevelSuccess();

  // Each camera's field of view as set up, for the widest shape.
  std::array<float, 4> widestFieldOfView_{};
};

}  // namespace stackhive
