#pragma once
#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"

namespace stackhive {

// Keeps its object turned the way the main camera looks, so signs face the player.
class LookAtCam : public hive::Component {
 public:
  void Update() override {
    if (const hive::Camera* camera = hive::Camera::main()) transform().SetRotation(camera->transform().rotation());
  }
};

}  // namespace stackhive
