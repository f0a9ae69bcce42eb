#pragma once
#include <array>

#include "engine/camera/virtual_camera.hpp"
#include "engine/engine.hpp"
#include "engine/services/particle_system.hpp"
#include "game/mono_singleton.hpp"

namespace stackhive {

// Switches the four virtual cameras with the level and plays the confetti on a win.
class CameraManager : public MonoSingleton<CameraManager> {
 public:
  enum class CamType { Menu = 0, Game = 1, Win = 2, Fail = 3 };

  hive::Ref<hive::VirtualCamera> menuCam;
  hive::Ref<hive::VirtualCamera> gameCam;
  hive::Ref<hive::VirtualCamera> winCam;
  hive::Ref<hive::VirtualCamera> failCam;
  hive::Ref<hive::ParticleSystem> confetti;
  std::array<hive::Ref<hive::VirtualCamera>, 4> vcamArr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetCam(CamType camType);
  hive::VirtualCamera* GetCam(CamType camType) const { return vcamArr[static_cast<size_t>(camType)].get(); }

 private:
  void OnLevelStarted() { SetCam(CamType::Game); }
  void OnLevelFailed() { SetCam(CamType::Fail); }
  void OnLevelSuccess();
};

}  // namespace stackhive
