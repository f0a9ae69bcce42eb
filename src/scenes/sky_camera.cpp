/*
 * Creates the object tagged MainCamera and gives its camera a pale blue background, leaving other
 * settings alone.
 */
#include "scenes/sky_camera.hpp"

#include "engine/camera/camera.hpp"
#include "engine/engine.hpp"

namespace stackhive {

void SkyCamera() {
  hive::GameObject* cameraObject = hive::CreateGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<hive::Camera>()->backgroundColor = hive::Color::FromHex(0xBFD7EA);
}

}  // namespace stackhive
